#!/usr/bin/env bash
# The desktop shell end to end under a virtual X server: the splash, the close requests to the
# host's help windows, the wait for them, the viewer start and the error box.
# Usage: desktop_test.sh LEAFWRIGHT HELP_WINDOW PRESS_KEY OUTPUT_FOLDER
set -uo pipefail

leafwright=$1
help_window=$2
send_input=$3
output=$4

# In a sanitizer build, the leaks of the font library are not ours to mend.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/fontconfig_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

screen_width=1024
screen_height=768
pids=()

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT

source "$(dirname "$0")/../support/wait_for.sh"

is_running() { kill -0 "$1" 2>/dev/null; }
is_gone() { ! kill -0 "$1" 2>/dev/null; }

# Waits, within a bound, for a background job to end and checks its exit status.
expect_exit() {
  local what=$1 pid=$2 expected=$3 status
  wait_for 20 "$what to end" is_gone "$pid"
  wait "$pid"
  status=$?
  [ "$status" = "$expected" ] || fail "$what ended with status $status, not $expected"
}

# The server picks a free display number itself and writes it out once it accepts connections.
start_server() {
  Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp \
    3>"$output/display" >"$output/xvfb.log" 2>&1 &
  pids+=($!)
  wait_for 15 "the X server" grep -q '[0-9]' "$output/display"
  export DISPLAY=":$(tr -dc '0-9' <"$output/display")"
  wait_for 15 "the X server on $DISPLAY" xdpyinfo
}

window_info() { xwininfo -name "$1" 2>/dev/null; }
has_window() { window_info "$1" | grep -q 'Window id'; }
no_window() { ! has_window "$1"; }
info_field() { window_info "$1" | sed -n "s/^ *$2: *//p"; }

expect_equal() {
  [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"
}

# The recording viewer: first on PATH, it writes each argument on a line of its own.
make_viewer() {
  mkdir -p "$output/bin"
  cat >"$output/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$#" "\$@" >"$output/viewer.log"
SCRIPT
  chmod +x "$output/bin/xdg-open"
}

check_splash() {
  expect_equal "splash width" "$(info_field Form1 Width)" 367
  expect_equal "splash height" "$(info_field Form1 Height)" 63
  expect_equal "splash left" "$(info_field Form1 'Absolute upper-left X')" $(((screen_width - 367) / 2))
  expect_equal "splash top" "$(info_field Form1 'Absolute upper-left Y')" $(((screen_height - 63) / 2))
  expect_equal "splash border" "$(info_field Form1 'Override Redirect State')" yes
  expect_equal "splash class" "$(xprop -name Form1 WM_CLASS)" 'WM_CLASS(STRING) = "Form1", "TForm1"'
  expect_equal "splash name" "$(xprop -name Form1 _NET_WM_NAME)" '_NET_WM_NAME(UTF8_STRING) = "Form1"'
}

screenshot() {
  xwd -silent -name "$1" | convert xwd:- "$2" || fail "no screenshot of $1"
}

# A source with many lines, so that the batch runs long enough for a help window to see its close
# request come in before the outputs are written.
write_source() {
  {
    echo "[page.html"
    seq -f "Line %.0f of the help." 1 200000
  } >"$1"
}

# Success: the polite window closes at once; a stubborn one keeps the program waiting with the
# outputs complete and no viewer; once it goes the viewer gets the entry page, blanks and all.
run_success() {
  local work="$output/help folder"
  mkdir -p "$work"
  write_source "$work/help source.txt"
  "$help_window" "Quoravel Help - test" polite "$output/polite.log" "$work" \
    2>>"$output/clients.err" &
  pids+=($!)
  local polite=$!
  "$help_window" "Quoravel Help - stubborn" stubborn "$output/stubborn.log" "$work" \
    2>>"$output/clients.err" &
  pids+=($!)
  local stubborn=$!
  "$help_window" "quoravel help - other letters" polite "$output/other.log" "$work" \
    2>>"$output/clients.err" &
  pids+=($!)
  for log in polite stubborn other; do
    wait_for 10 "the $log help window" grep -q ready "$output/$log.log"
  done

  PATH="$output/bin:$PATH" "$leafwright" --program-folder "$work" "help source.txt" \
    >"$output/success.out" 2>"$output/success.err" &
  local program=$!
  pids+=($program)

  expect_exit "the polite window" "$polite" 0
  expect_equal "folder at the close request" \
    "$(sed -n 's/^close request; folder holds: //p' "$output/polite.log")" "help source.txt"
  wait_for 10 "the stubborn window's close request" grep -q 'close request' "$output/stubborn.log"

  wait_for 60 "the page file" test -s "$work/page.html"
  sleep 0.5
  is_running $program || fail "the program ended while a help window was open"
  [ ! -e "$output/viewer.log" ] || fail "the viewer started while a help window was open"
  for file in "Index.lst" "Navi.html" "page.html"; do
    [ -f "$work/$file" ] || fail "no output file $file"
  done
  grep -q "Line 200000 of the help." "$work/page.html" || fail "the page is not complete"
  check_splash
  screenshot Form1 "$output/splash.png"

  kill "$stubborn"
  expect_exit "the program" "$program" 0
  # The viewer is started, not waited for: the program may end before the viewer has begun.
  wait_for 10 "the viewer" test -s "$output/viewer.log"
  expect_equal "the viewer's arguments" "$(cat "$output/viewer.log")" "$(printf '1\n%s' "$work/Help.html")"
  grep -q 'close request' "$output/other.log" && fail "a window with another title was asked to close"
  no_window Form1 || fail "the splash outlived the program"
}

# The error box's caption: the program file's name by the application title rule.
box_title=$(basename "$leafwright")
box_title=${box_title%%.*}
box_title=${box_title:0:1}$(echo "${box_title:1}" | tr '[:upper:]' '[:lower:]')

# The OK button sits centred, 16 pixels above the bottom edge and 23 pixels high.
click_ok() {
  local width height
  width=$(info_field "$box_title" Width)
  height=$(info_field "$box_title" Height)
  "$send_input" "$box_title" click $((width / 2)) $((height - 16 - 11))
}

# Failure: an output that cannot be written shows the error box, owned by the splash, until the
# user dismisses it (Return, Escape or a click on OK); then the program ends with status 1 and no
# viewer starts.
run_failure() {
  local dismissal=$1
  local work="$output/failing folder $dismissal"
  mkdir -p "$work/Navi.html"
  echo "[page.html" >"$work/help.txt"
  rm -f "$output/viewer.log"

  PATH="$output/bin:$PATH" "$leafwright" --program-folder "$work" "help.txt" \
    >"$output/failure-$dismissal.out" 2>"$output/failure-$dismissal.err" &
  local program=$!
  pids+=($program)

  wait_for 30 "the error box" has_window "$box_title"
  local splash box_owner
  splash=$(window_info Form1 | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  box_owner=$(xprop -name "$box_title" WM_TRANSIENT_FOR | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
  expect_equal "the error box's owner" "$box_owner" "$splash"
  [ "$dismissal" != Return ] || screenshot "$box_title" "$output/error-box.png"
  sleep 0.3
  is_running $program || fail "the program ended before the error box was closed"

  case $dismissal in
    click) click_ok ;;
    *) "$send_input" "$box_title" key "$dismissal" ;;
  esac || fail "could not send $dismissal to the error box"
  expect_exit "the program after an error ($dismissal)" "$program" 1
  # The sanitizers may add their report below the message.
  expect_equal "the message on stderr" "$(head -n 1 "$output/failure-$dismissal.err")" \
    "leafwright: Cannot create file $work/Navi.html"
  [ ! -e "$output/viewer.log" ] || fail "the viewer started after an error"
  no_window Form1 || fail "the splash outlived the program"
}

# The live preview on a desktop: the viewer gets the served address instead of the file, and
# Ctrl+C ends the program with status 0.
run_serve() {
  mkdir -p "$output/serve/help"
  echo "[page.html" >"$output/serve/help/help.txt"
  rm -f "$output/viewer.log"
  PATH="$output/bin:$PATH" "$leafwright" --serve --program-folder "$output/serve" help/help.txt \
    >"$output/serve.out" 2>"$output/serve.err" &
  local program=$!
  pids+=($program)
  wait_for 30 "the viewer" test -s "$output/viewer.log"
  local url
  url=$(sed -n 's/^serving //p' "$output/serve.out")
  [[ $url == http://127.0.0.1:*/help/Help.html ]] || fail "the preview serves '$url'"
  expect_equal "the viewer's arguments" "$(cat "$output/viewer.log")" "$(printf '1\n%s' "$url")"
  kill -INT "$program"
  expect_exit "the preview after Ctrl+C" "$program" 0
}

rm -rf "$output"
mkdir -p "$output"
start_server
make_viewer
run_success
for dismissal in Return Escape click; do run_failure "$dismissal"; done
run_serve
echo "desktop end to end: passed; screenshots in $output"
