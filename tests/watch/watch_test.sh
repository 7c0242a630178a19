#!/usr/bin/env bash
# The watch mode end to end: the program watches a copy of the example help while this script
# edits it the ways editors save, and after every rebuild the folder must hold what a plain run
# of the same files leaves. Every wait polls with a deadline.
#
# Usage: watch_test.sh [--reduced] [--stop-file FILE] WORK_FOLDER PLAIN_PROGRAM WATCH_COMMAND...
#   PLAIN_PROGRAM converts the reference copies; WATCH_COMMAND starts the program that watches.
#   --reduced: the steps for the Windows program under Wine, which gets Windows paths.
#   --stop-file: the watch is ended by creating FILE (the command presses Ctrl+C then), not by
#   SIGINT.
set -uo pipefail

reduced=false
stop_file=
while [ $# -gt 0 ]; do
  case $1 in
    --reduced) reduced=true ;;
    --stop-file)
      stop_file=$2
      shift
      ;;
    *) break ;;
  esac
  shift
done
work=$1
plain=$2
shift 2
watch_command=("$@")
tests=$(cd "$(dirname "$0")/.." && pwd)

fail() {
  echo "FAIL: $*" >&2
  [ -f "$err" ] && sed 's/^/  stderr: /' "$err" >&2
  exit 1
}
source "$tests/support/wait_for.sh"

err=
watcher=
cleanup() {
  [ -n "$watcher" ] && kill -KILL "$watcher" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

# The paths the watching program is given: Windows ones under Wine.
program_path() {
  if $reduced; then
    local path=${1//\//\\}
    case $1 in /*) echo "Z:$path" ;; *) echo "$path" ;; esac
  else
    echo "$1"
  fi
}

# start_watch NAME FOLDER ARGUMENT...: the watch of FOLDER as the program folder; its stderr goes
# to a file of its own, so no line of an earlier watch is taken for one of this.
start_watch() {
  local name=$1 folder=$2
  shift 2
  err=$work/$name.err
  "${watch_command[@]}" --headless --watch --program-folder "$(program_path "$folder/")" "$@" \
    >"$work/$name.out" 2>"$err" &
  watcher=$!
  wait_for 60 "the watch to start" grep -q '^watching ' "$err"
}

# end_watch FOLDER: the watch ends with status 0 and leaves no temporary file.
end_watch() {
  wait_for 20 "the watch to end" eval '! kill -0 "$watcher"'
  wait "$watcher"
  local status=$?
  watcher=
  [ "$status" -eq 0 ] || fail "the watch ended with status $status"
  local leftovers
  leftovers=$(find "$1" -name '*.tmp')
  [ -z "$leftovers" ] || fail "temporary files left: $leftovers"
}

rebuild_lines() { tr -d '\r' <"$err" | grep -aE '^[0-9]{2}:[0-9]{2}:[0-9]{2} '; }
rebuilds() { rebuild_lines | wc -l; }
rebuilds_at_least() { [ "$(rebuilds)" -ge "$1" ]; }

# expect_rebuild COUNT PATTERN: waits for the rebuild that makes COUNT of them and checks its line.
expect_rebuild() {
  wait_for 20 "rebuild $1" rebuilds_at_least "$1"
  [ "$(rebuilds)" -eq "$1" ] || fail "$(rebuilds) rebuilds, not $1"
  rebuild_lines | tail -n 1 | grep -qE "$2" || fail "rebuild $1: no '$2'"
}

# No rebuild for a while: the watch has let something pass, and nothing of its own woke it.
expect_no_rebuild_after() {
  sleep 0.5
  [ "$(rebuilds)" -eq "$1" ] || fail "$(rebuilds) rebuilds, not $1"
}

# expect_plain_run_result WHAT FOLDER ARGUMENT...: a plain run on a copy of the folder's files must
# leave what the watch left.
expect_plain_run_result() {
  local what=$1 folder=$2
  shift 2
  rm -rf "$work/plain"
  cp -R "$folder" "$work/plain"
  "$plain" --headless --no-viewer --quiet --program-folder "$work/plain/" "$@" >/dev/null 2>&1
  # The record of written outputs holds the times of the run that wrote it.
  diff -r -x .leafwright-outputs "$folder" "$work/plain" >/dev/null ||
    fail "$what: not what a plain run writes"
}

in_place() {  # in_place FILE SED-SCRIPT: the same file rewritten
  local text
  text=$(sed "$2" "$1") && printf '%s\n' "$text" >"$1"
}

rename_over() {  # rename_over FILE SED-SCRIPT: a new file renamed over the old one
  sed "$2" "$1" >"$1.swp" && mv "$1.swp" "$1"
}

rm -rf "$work"
[ -z "$stop_file" ] || rm -f "$stop_file"
root=$work/root
help=$root/help
mkdir -p "$root"
# The second source's folder is made while the watch runs, except under Wine.
$reduced && mkdir -p "$root/second"
cp -R "$tests/../examples/." "$root/"
sources=(help/help.txt second/later.txt)
check_help() { expect_plain_run_result "$1" "$root" --codepage 932 "${sources[@]}"; }

start_watch help "$root" --codepage 932 "$(program_path "${sources[0]}")" \
  "$(program_path "${sources[1]}")"
check_help "first run"

in_place "$help/help.txt" 's/keeps your work in files/keeps your work in folders/'
expect_rebuild 1 'help.help\.txt changed: 7 pages, 13 headings in [0-9]+ ms$'
grep -q 'in folders' "$help/files.html" || fail "in place: files.html not rebuilt"

rename_over "$help/help.txt" 's/in folders/in drawers/'
expect_rebuild 2 'help.help\.txt changed'
grep -q 'in drawers' "$help/files.html" || fail "rename over: files.html not rebuilt"

touch "$help/notes.txt"
echo '<HTML></HTML>' >"$help/Help.html"
expect_no_rebuild_after 2

if ! $reduced; then
  check_help "rename over"

  rm "$help/chapter.txt"
  printf '[about.html\n#<HTML><BODY>\nThis help describes Quoravel 2.0.\n' >"$help/chapter.txt"
  expect_rebuild 3 'help/chapter\.txt changed: 6 pages, 8 headings'
  check_help "include deleted and recreated"

  rename_over "$root/host/Quoravel.ini" 's/^Act1.Shortcut=C__083/Act1.Shortcut=C__084/'
  expect_rebuild 4 'host/Quoravel\.ini changed'
  check_help "INI file"

  printf '[extra.html\nOne.\n' >"$help/extra.txt"
  in_place "$help/help.txt" '$a!include extra.txt'
  expect_rebuild 5 'help/help\.txt changed: 7 pages'
  in_place "$help/extra.txt" 's/One/Two/'
  expect_rebuild 6 'help/extra\.txt changed'
  grep -q 'Two' "$help/extra.html" || fail "new include: extra.html not rebuilt"
  check_help "new included file"

  for file in "$help/help.txt" "$help/chapter.txt" "$help/extra.txt" "$root/host/Quoravel.ini"; do
    echo >>"$file"
  done
  expect_rebuild 7 ' and 3 other files changed'
  expect_no_rebuild_after 7
  check_help "many files at once"

  in_place "$help/extra.txt" '$a!include missing.txt'
  expect_rebuild 8 'help/extra\.txt changed: failed after [0-9]+ ms$'
  grep -q "^[^ ]*extra.txt:4: error: Cannot open file .*missing.txt$" "$err" || fail "no error line"
  printf 'Found.\n' >"$help/missing.txt"
  expect_rebuild 9 'help/missing\.txt changed: 7 pages'

  mkdir "$root/second"
  printf '[later.html\nLater.\n' >"$root/second/later.txt"
  expect_rebuild 10 'second/later\.txt changed: 8 pages'
  check_help "a source created with its folder"
  in_place "$root/second/later.txt" 's/Later/Much later/'
  expect_rebuild 11 'second/later\.txt changed: 8 pages'
  grep -q 'Much later' "$root/second/later.html" || fail "later.html not rebuilt"
fi

if [ -n "$stop_file" ]; then
  touch "$stop_file"
else
  kill -INT "$watcher"
fi
end_watch "$root"

# A watched check writes nothing and opens nothing, at first and after a save, and says what
# it finds.
if ! $reduced; then
  checked=$work/checked
  mkdir -p "$checked"
  printf '[a.html\nSee %%nowhere%%.\n' >"$checked/a.txt"
  start_watch check "$checked" --check a.txt
  in_place "$checked/a.txt" 's/nowhere/elsewhere/'
  expect_rebuild 1 'a\.txt changed: 1 page,'
  kill -INT "$watcher"
  end_watch "$checked"
  [ "$(ls "$checked")" = a.txt ] || fail "the check wrote: $(ls "$checked")"
  [ ! -s "$work/check.out" ] || fail "the check printed: $(cat "$work/check.out")"
  grep -q "elsewhere" "$err" || fail "the check's rebuild reported nothing"
fi

# A help that its settings file names is watched with the file: a save of it starts the watch
# again with the new settings; a file that no longer names a source is said, and the watch keeps
# the settings it had.
if ! $reduced; then
  settled=$work/settled
  mkdir -p "$settled"
  printf '[a.html\nSee %%nowhere%%.\n' >"$settled/a.txt"
  printf '[leafwright]\nsource = a.txt\n' >"$settled/leafwright.ini"
  start_watch settings "$settled"
  starts() { [ "$(grep -c '^watching 2 files' "$err")" -ge "$1" ]; }
  printf '[leafwright]\nsource = a.txt\nwarnings = -Wno-reference\n' >"$settled/leafwright.ini"
  wait_for 20 "the watch to start again" starts 2
  grep -q '^leafwright.ini changed: the watch starts again$' "$err" || fail "no line for the restart"
  printf 'no settings\n' >"$settled/leafwright.ini"
  wait_for 20 "the watch to keep its settings" starts 3
  grep -q "^leafwright: .*leafwright.ini: no source: the watch keeps its settings$" "$err" ||
    fail "no line for settings without a source"
  in_place "$settled/a.txt" 's/nowhere/elsewhere/'
  expect_rebuild 1 'a\.txt changed: 1 page,'
  kill -INT "$watcher"
  end_watch "$settled"
  [ "$(grep -c 'unresolved reference' "$err")" -eq 1 ] || fail "-Wno-reference of the settings lost"
fi

# SIGTERM in the middle of a rebuild of many pages: the rebuild finishes first, so every file is
# whole and no temporary file stays. Every page's text changes, so that each page is written anew
# (a page whose bytes stay the same is left as it is).
if ! $reduced; then
  big=$work/big
  mkdir -p "$big"
  for page in $(seq 2000); do printf '[p%d.html\nText of page %d.\n' "$page" "$page"; done \
    >"$big/big.txt"
  start_watch big "$big" big.txt
  touch "$work/before-rebuild"
  in_place "$big/big.txt" 's/^Text of page/Text on page/'
  wait_for 20 "the rebuild to write pages" test "$big/p1.html" -nt "$work/before-rebuild"
  kill -TERM "$watcher"
  end_watch "$big"
  expect_rebuild 1 'big\.txt changed: 2000 pages'
  expect_plain_run_result "SIGTERM" "$big" big.txt
fi
echo "watch: all steps passed"
