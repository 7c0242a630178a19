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
examples=$(cd "$(dirname "$0")/../../examples" && pwd)

fail() {
  echo "FAIL: $*" >&2
  [ -f "$err" ] && sed 's/^/  stderr: /' "$err" >&2
  exit 1
}

err=$work/err
watcher=
cleanup() {
  [ -n "$watcher" ] && kill -KILL "$watcher" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
    sleep 0.05
  done
}

# The paths the watching program is given: Windows ones under Wine.
program_path() {
  if $reduced; then
    local path=${1//\//\\}
    case $1 in /*) echo "Z:$path" ;; *) echo "$path" ;; esac
  else
    echo "$1"
  fi
}

rebuild_lines() { tr -d '\r' <"$err" | grep -aE '^[0-9]{2}:[0-9]{2}:[0-9]{2} '; }
rebuilds() { rebuild_lines | wc -l; }
rebuilds_at_least() { [ "$(rebuilds)" -ge "$1" ]; }

# Waits for the rebuild that makes `count` of them and checks its line.
expect_rebuild() {
  local count=$1 pattern=$2
  wait_for 10 "rebuild $count" rebuilds_at_least "$count"
  [ "$(rebuilds)" -eq "$count" ] || fail "$(rebuilds) rebuilds, not $count"
  rebuild_lines | tail -n 1 | grep -qE "$pattern" || fail "rebuild $count: no '$pattern'"
}

# No rebuild for a while: the watch has let something pass, and nothing of its own woke it.
expect_no_rebuild_after() {
  local count=$1
  sleep 0.5
  [ "$(rebuilds)" -eq "$count" ] || fail "$(rebuilds) rebuilds, not $count"
}

# The help converted afresh by a plain run from a copy must equal what the watch left.
expect_plain_run_result() {
  rm -rf "$work/plain"
  cp -R "$work/help" "$work/plain"
  "$plain" --headless --no-viewer --quiet --codepage 932 --program-folder "$work/plain/" \
    help/help.txt second/later.txt >/dev/null 2>&1
  diff -r "$work/help" "$work/plain" >/dev/null || fail "$1: not what a plain run writes"
}

expect_text() {
  grep -q "$2" "$work/help/$1" || fail "$1 does not hold '$2'"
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
mkdir -p "$work/help/second"
cp -R "$examples/." "$work/help/"
help=$work/help/help
"${watch_command[@]}" --headless --watch --codepage 932 --program-folder \
  "$(program_path "$work/help/")" "$(program_path help/help.txt)" \
  "$(program_path second/later.txt)" >"$work/out" 2>"$err" &
watcher=$!
wait_for 60 "the watch to start" grep -q '^watching ' "$err"
expect_plain_run_result "first run"

in_place "$help/help.txt" 's/keeps your work in files/keeps your work in folders/'
expect_rebuild 1 'help.help\.txt changed: 7 pages, 13 headings in [0-9]+ ms$'
expect_text help/files.html 'in folders'

rename_over "$help/help.txt" 's/in folders/in drawers/'
expect_rebuild 2 'help.help\.txt changed'
expect_text help/files.html 'in drawers'

touch "$help/notes.txt"
echo '<HTML></HTML>' >"$help/Help.html"
expect_no_rebuild_after 2

if ! $reduced; then
  expect_plain_run_result "rename over"

  rm "$help/chapter.txt"
  printf '[about.html\n#<HTML><BODY>\nThis help describes Quoravel 2.0.\n' >"$help/chapter.txt"
  expect_rebuild 3 'help/chapter\.txt changed: 7 pages, 12 headings'
  expect_text help/about.html 'Quoravel 2.0'
  expect_plain_run_result "include deleted and recreated"

  rename_over "$work/help/host/Quoravel.ini" 's/^Act1.Shortcut=C__083/Act1.Shortcut=C__084/'
  expect_rebuild 4 'host/Quoravel\.ini changed'
  expect_plain_run_result "INI file"

  printf '[extra.html\nOne.\n' >"$help/extra.txt"
  in_place "$help/help.txt" '$a!include extra.txt'
  expect_rebuild 5 'help/help\.txt changed: 8 pages'
  expect_text help/extra.html 'One\.'
  in_place "$help/extra.txt" 's/One/Two/'
  expect_rebuild 6 'help/extra\.txt changed'
  expect_text help/extra.html 'Two\.'
  expect_plain_run_result "new included file"

  for file in "$help/help.txt" "$help/chapter.txt" "$help/extra.txt" \
    "$work/help/host/Quoravel.ini"; do
    echo >>"$file"
  done
  expect_rebuild 7 ' and 3 other files changed'
  expect_no_rebuild_after 7
  expect_plain_run_result "many files at once"

  in_place "$help/extra.txt" '$a!include missing.txt'
  expect_rebuild 8 'help/extra\.txt changed: failed after [0-9]+ ms$'
  grep -q "^leafwright: .*Cannot open file .*missing.txt$" "$err" || fail "no error line"
  printf 'Found.\n' >"$help/missing.txt"
  expect_rebuild 9 'help/missing\.txt changed: 8 pages'
  expect_text help/extra.html 'Found\.'

  printf '[later.html\nLater.\n' >"$work/help/second/later.txt"
  expect_rebuild 10 'second/later\.txt changed: 9 pages'
  expect_plain_run_result "a source created"
fi

if [ -n "$stop_file" ]; then
  touch "$stop_file"
else
  kill -INT "$watcher"
fi
wait_for 10 "the watch to end" eval '! kill -0 "$watcher"'
wait "$watcher"
status=$?
watcher=
[ "$status" -eq 0 ] || fail "the watch ended with status $status"
leftovers=$(find "$work/help" -name '*.tmp')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"

# SIGTERM in the middle of a rebuild of many pages: the rebuild finishes first, so every file is
# whole and no temporary file stays.
if ! $reduced; then
  big=$work/big
  mkdir -p "$big"
  for page in $(seq 2000); do printf '[p%d.html\nText of page %d.\n' "$page" "$page"; done \
    >"$big/big.txt"
  err=$work/big-err
  "${watch_command[@]}" --headless --watch --program-folder "$big/" big.txt >/dev/null 2>"$err" &
  watcher=$!
  wait_for 60 "the watch of many pages to start" grep -q '^watching ' "$err"
  touch "$work/marker"
  echo 'The last line.' >>"$big/big.txt"
  wait_for 20 "the rebuild to write pages" test "$big/p1.html" -nt "$work/marker"
  kill -TERM "$watcher"
  wait_for 20 "the watch to end" eval '! kill -0 "$watcher"'
  wait "$watcher"
  status=$?
  watcher=
  [ "$status" -eq 0 ] || fail "SIGTERM: the watch ended with status $status"
  leftovers=$(find "$big" -name '*.tmp')
  [ -z "$leftovers" ] || fail "SIGTERM: temporary files left: $leftovers"
  expect_rebuild 1 'big\.txt changed: 2000 pages'
  grep -q 'The last line' "$big/p2000.html" || fail "SIGTERM: the rebuild did not finish"
  rm -rf "$work/plain"
  cp -R "$big" "$work/plain"
  "$plain" --headless --no-viewer --quiet --program-folder "$work/plain/" big.txt >/dev/null 2>&1
  diff -r "$big" "$work/plain" >/dev/null || fail "SIGTERM: not what a plain run writes"
fi
echo "watch: all steps passed"
