#!/usr/bin/env bash
# Cross-builds leafwright.exe and the Windows tests with mingw-w64 into build/windows and runs them
# under Wine in a fresh prefix: the unit tests in a plain and a Japanese setup, then the program
# from outside (same files as the Linux build, help windows closed and waited for, the registered
# viewer, the error box, the watch, the live preview's server), its output in a console and in a
# file, a folder named outside the code page, and the language server through the Linux tests'
# editor conversation and with each form of URI. Installs what a fresh Debian machine lacks when run
# as root.
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

source tools/ensure_packages.sh
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev nlohmann-json3-dev libxxhash-dev libboost-dev scdoc googletest \
  g++-mingw-w64-x86-64 wine64 wine wine64-preloader python3 python3-websocket dpkg-dev groff-base || exit 1

build=$root/build/windows
jobs=$(nproc 2>/dev/null || echo 2)
mkdir -p "$build"
build_log=$build/build.log
cross_build() {
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DLEAFWRIGHT_WERROR=ON &&
    cmake --build "$build" --target leafwright windows_tests window_tool -j "$jobs"
}
cross_build >"$build_log" 2>&1 || { grep -E 'error|^E:|cannot fetch' "$build_log" | head -20; exit 1; }

# The Linux program that the Windows one must agree with.
linux_build=${LEAFWRIGHT_LINUX_BUILD:-$root/build/werror}
if [ ! -x "$linux_build/leafwright" ]; then
  cmake -S . -B "$linux_build" -DLEAFWRIGHT_WERROR=ON >/dev/null || exit 1
  cmake --build "$linux_build" --target leafwright -j "$jobs" >/dev/null || exit 1
fi

export WINEPREFIX=$build/wineprefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
unset DISPLAY WAYLAND_DISPLAY
rm -rf "$WINEPREFIX"
timeout 300 wineboot -i >/dev/null 2>&1 || { echo "wineboot failed"; exit 1; }
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
wineserver -k
wineserver -w

source tests/support/checks.sh

tool=$build/tests/window_tool.exe
win() { timeout 120 wine "$@"; }
winpath() { echo "Z:${1//\//\\}"; }

# The shared tests of the comparison hold rows about the POSIX stand-in only (a code page Windows
# cannot compare in, the sharp s); the recorded answers are checked in full.
unit_tests() {  # unit_tests LOG [VARIABLE=VALUE...]: the output is shown only when they fail
  local log=$1
  shift
  env "$@" timeout 120 wine "$build/tests/windows_tests.exe" \
    --gtest_filter='-Compare.FoldsWholeAlphabetsButNoTrailBytes' >"$log" 2>&1 || {
    grep -a -E 'Failure|FAILED|trace|Which is|Expected' "$log" | head -40
    return 1
  }
}
# A chain of symbolic links for the watch to follow, made on the Unix side of drive Z:, since
# Wine's own CreateSymbolicLink makes nothing.
linked=$build/linked
rm -rf "$linked"
mkdir -p "$linked/elsewhere" "$linked/program"
printf '[Keys]\r\n' >"$linked/elsewhere/host.ini"
ln -s elsewhere/host.ini "$linked/between.ini"
ln -s "$linked/between.ini" "$linked/program/host.ini"
linked_folder=LEAFWRIGHT_LINKED_FOLDER=$(winpath "$linked")
check "unit tests, code page 1252" unit_tests "$build/unit-1252.log" "$linked_folder"
wineserver -w
check "unit tests, code page 932" unit_tests "$build/unit-932.log" LC_ALL=ja_JP.UTF-8 \
  "$linked_folder"
wineserver -k
wineserver -w

work=$build/e2e
rm -rf "$work"
mkdir -p "$work"
# The program folder holds a blank, so the viewer must get the entry page's path quoted.
program_dir="$work/program dir"
cp -R examples "$work/linux"
cp -R examples "$program_dir"
cp "$build/leafwright.exe" "$program_dir/"

"$linux_build/leafwright" --headless --no-viewer --quiet --codepage 932 \
  --program-folder "$work/linux" help/help.txt >/dev/null
wine reg add 'HKCR\htmlfile\shell\open\command' /ve /d "$(winpath "$tool") viewer" /f \
  >/dev/null 2>&1

help_title="Quoravel Help - test"
viewer_log=$work/viewer.log
expected_viewer_line="$(winpath "$tool") viewer \"$(winpath "$program_dir")\\help\\Help.html\""
export LEAFWRIGHT_VIEWER_LOG=$viewer_log

wait_for_file() {  # the viewer runs on after the program has ended
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

viewer_started_after_help_windows() {
  wait_for_file "$viewer_log" &&
    [ "$(cat "$viewer_log")" = "$(printf '%s\nhelp windows: 0' "$expected_viewer_line")" ]
}

same_files_as_linux() {
  # The records of written outputs hold each system's own file times.
  diff -r -x leafwright.exe -x .leafwright-outputs "$work/linux" "$program_dir"
}

# A help window that closes when asked: closed before the work, the viewer only after it is gone.
win "$tool" help-window "$help_title" &
help_pid=$!
win "$tool" wait-window "$help_title"
win "$program_dir/leafwright.exe" --codepage 932 'help\help.txt' >"$work/run1.out" 2>&1
check "conversion ends with status 0" test $? -eq 0
check "same files as the Linux build" same_files_as_linux
check "help window closed on request" wait "$help_pid"
check "viewer started on the quoted entry page after the help window went" \
  viewer_started_after_help_windows

# A help window that ignores the request keeps the program waiting until it goes by itself.
rm -f "$viewer_log"
release=$work/release-help-window
win "$tool" help-window "$help_title" "$(winpath "$release")" &
help_pid=$!
win "$tool" wait-window "$help_title"
win "$program_dir/leafwright.exe" --codepage 932 'help\help.txt' >"$work/run2.out" 2>&1 &
program_pid=$!
sleep 3
still_waiting() { kill -0 "$program_pid" 2>/dev/null && [ ! -e "$viewer_log" ]; }
check "a stubborn help window keeps the program waiting" still_waiting
touch "$release"
wait "$help_pid"
wait "$program_pid"
check "the program goes on once the window is gone" test $? -eq 0
check "viewer started after the stubborn window went" viewer_started_after_help_windows

# A failing source: the error box owned by the splash, then status 1 and no viewer.
rm -f "$viewer_log"
mkdir -p "$program_dir/fail"
printf '!include nothing.txt\r\n' >"$program_dir/fail/bad.txt"
win "$program_dir/leafwright.exe" 'fail\bad.txt' >"$work/run3.out" 2>&1 &
program_pid=$!
box_text=$work/error-box.txt
check "error box shown with the program's title" win "$tool" error-box Leafwright \
  "$(winpath "$box_text")"
wait "$program_pid"
check "a failing source ends with status 1" test $? -eq 1
failing_folder="$(winpath "$program_dir")\\fail\\"
expected_box="${failing_folder}bad.txt:1: Cannot open file ${failing_folder}nothing.txt."
check "error box text" test "$(cat "$box_text" 2>/dev/null)" = "$expected_box"
check "no viewer after a failure" test ! -e "$viewer_log"

# The watch mode: saves in place and by rename, an unrelated file, Ctrl+C in the console the
# program was started from.
watch_stop=$work/watch-stop
check "watch: rebuilds on saves, not on other files, ends on Ctrl+C" \
  tests/watch/watch_test.sh --reduced --stop-file "$watch_stop" "$work/watch" \
  "$linux_build/leafwright" timeout 120 wine "$tool" console "$(winpath "$watch_stop")" \
  "$(winpath "$build/leafwright.exe")"

# The live preview: the Linux tests' HTTP checks that matter on Windows, on a copy of the examples,
# the server ended by Ctrl+C in the console it was started from. The log has a line per check.
preview_answers_http() {
  local log=$build/preview.log
  timeout 600 /usr/bin/python3 tests/preview/preview_test.py "$build/leafwright.exe" examples \
    windows "$tool" >"$log" 2>&1 || { grep -v '^ok ' "$log" | tail -30; return 1; }
}
check "preview: pages with the live script and their charset, the event stream after a save, \
paths refused, a taken port, Ctrl+C ends it with status 0" preview_answers_http

# The console: started from cmd.exe, the GUI program writes --help, its progress and warnings to
# that console; redirected by cmd, all of it goes to the file and nothing to the screen.
console=$work/console
mkdir -p "$console"
printf '[p.html\r\nSee %%nowhere%%.\r\n' >"$console/help.txt"
screen=$console/screen.txt
program_windows=$(winpath "$build/leafwright.exe")
on_console_screen() {  # on_console_screen COMMAND...: cmd /c COMMAND in a console of its own
  rm -f "$screen"
  (cd "$console" && timeout 300 wine "$tool" console-screen "$(winpath "$screen")" cmd /c "$@")
}
shows() {  # shows FILE LINE-PATTERN...: each pattern matches a whole line of the file
  local pattern
  for pattern in "${@:2}"; do
    tr -d '\r' <"$1" | grep -qxE "$pattern" || { echo "no line '$pattern' in:"; cat "$1"; return 1; }
  done
}
help_on_console() {
  on_console_screen "$program_windows" --help && shows "$screen" 'usage: leafwright .*' '  --lsp .*'
}
check "--help appears in the console cmd.exe runs it from" help_on_console
warning_line='.*help\.txt:2:5: warning: .*nowhere.* \[-Wreference\]'
progress_line='help\.txt: 1 page, 0 headings, 1 warning'
run_in_console() {
  on_console_screen "$program_windows" --headless --no-viewer --program-folder . help.txt &&
    shows "$screen" "$warning_line" "$progress_line" '\.\\Help\.html'
}
check "warnings and progress appear in the console, the program folder joined with '\\'" \
  run_in_console
run_into_file() {
  on_console_screen "$program_windows" --headless --no-viewer --program-folder . help.txt \
    '>' log.txt '2>&1' &&
    shows "$console/log.txt" "$warning_line" "$progress_line" '.*Help\.html' &&
    ! grep -q warning "$screen"
}
check "> log.txt 2>&1 takes all of it into the file" run_into_file

# A folder whose name the ANSI code page cannot write ("Łukasz" on a Western system), as the
# program's own folder, named on the command line, and as the current folder named by ".": the
# files are found and written there.
named_outside=$work/$'\u0141'ukasz
mkdir -p "$named_outside"
printf '[p.html\r\nSee %%nowhere%%.\r\n' >"$named_outside/help.txt"
cp "$build/leafwright.exe" "$named_outside/"
converts_outside_code_page() {  # converts_outside_code_page [OPTION...]: run from inside the folder
  rm -f "$named_outside/p.html"
  (cd "$named_outside" && win "$named_outside/leafwright.exe" --headless --no-viewer "$@" \
    help.txt >"$work/outside.out" 2>&1) &&
    [ -s "$named_outside/p.html" ] && ! grep -q "no such file" "$work/outside.out" ||
    { cat "$work/outside.out"; return 1; }
}
check "a program folder named outside the code page: the program's own" converts_outside_code_page
check "a program folder named outside the code page: on the command line" \
  converts_outside_code_page --program-folder "$(winpath "$named_outside")"
check "a program folder named outside the code page: '.'" converts_outside_code_page \
  --program-folder .

# The language server: the editor conversation of the Linux tests, with the URIs an editor on
# Windows sends, in the plain setup and (its Japanese and Shift_JIS parts) in the Japanese one.
lsp_conversation() {  # lsp_conversation LOG [VARIABLE=VALUE...] [-- TEST...]
  local log=$1
  shift
  local variables=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do variables+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  env "${variables[@]}" timeout 600 python3 tests/lsp/conversation.py --windows \
    "$build/leafwright.exe" examples "$@" >"$log" 2>&1 || { tail -30 "$log"; return 1; }
}
check "language server: the editor conversation, code page 1252" lsp_conversation \
  "$build/lsp-1252.log"
wineserver -w
check "language server: the Japanese example and Shift_JIS positions, code page 932" \
  lsp_conversation "$build/lsp-932.log" LC_ALL=ja_JP.UTF-8 -- JapaneseExample ShiftJisPositions
wineserver -w
uri_forms() {
  timeout 600 python3 tests/windows/lsp_uri_forms.py "$build/leafwright.exe" \
    >"$build/lsp-uri-forms.log" 2>&1 || { tail -30 "$build/lsp-uri-forms.log"; return 1; }
}
check "language server: every URI form answered as sent, in a folder outside the code page" \
  uri_forms

wineserver -k
summary
