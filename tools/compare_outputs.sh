#!/usr/bin/env bash
# Runs two leafwright binaries on the same inputs and compares what they leave behind, byte for
# byte: every fixture under tests/fixtures, the bundled example and synthetic benchmark sources.
# Each run gets a fresh copy of its input at the same path, so messages naming files match too.
# Exits 1 when any tree, exit status, stdout or stderr differs.
#
#   tools/compare_outputs.sh OLD_BINARY NEW_BINARY
#   BENCH_MB="2 5" tools/compare_outputs.sh OLD NEW      other benchmark sizes (default "3")
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 OLD_BINARY NEW_BINARY" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
bench_sizes=${BENCH_MB:-3}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
differences=0

# run_one BINARY INPUT_FOLDER RESULT_FOLDER ARGS...: converts a fresh copy of INPUT_FOLDER in
# $work/run and moves the tree and the program's streams to RESULT_FOLDER.
run_one() {
  local binary=$1 input=$2 result=$3
  shift 3
  rm -rf "$work/run"
  mkdir -p "$work/run"
  cp -a "$input/." "$work/run/"
  local status=0
  (cd "$work/run" && LC_ALL=C "$binary" --headless --no-viewer --quiet --program-folder "$work/run/" \
    "$@" >"$work/stdout" 2>"$work/stderr") || status=$?
  mkdir -p "$result"
  mv "$work/run" "$result/tree"
  mv "$work/stdout" "$work/stderr" "$result/"
  echo "$status" >"$result/status"
}

# compare NAME INPUT_FOLDER ARGS...
compare() {
  local name=$1 input=$2
  shift 2
  rm -rf "$work/old" "$work/new"
  run_one "$old" "$input" "$work/old" "$@"
  run_one "$new" "$input" "$work/new" "$@"
  # The record of written outputs holds the files' times and is no output: it is left out.
  if diff -r --exclude=.leafwright-outputs "$work/old" "$work/new" >"$work/diff" 2>&1; then
    echo "same       $name"
  else
    echo "DIFFERENT  $name"
    head -n 20 "$work/diff"
    differences=$((differences + 1))
  fi
}

for fixture in "$root"/tests/fixtures/*/; do
  name=$(basename "$fixture")
  args=()
  if [[ -s $fixture/cmdline ]]; then
    mapfile -t args <"$fixture/cmdline"
  fi
  compare "fixture $name" "$(realpath "$fixture/in")" "${args[@]}"
done

compare "example" "$root/examples" help/help.txt
compare "example, images fixed" "$root/examples" help/help.txt -x third

for size in $bench_sizes; do
  python3 "$root/bench/generate_source.py" --size-mb "$size" --out "$work/bench-$size" >/dev/null
  compare "bench ${size} MB" "$work/bench-$size" --codepage 932 help.txt
done

if ((differences > 0)); then
  echo "$differences run(s) differ"
  exit 1
fi
echo "all runs identical"
