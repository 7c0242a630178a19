#!/usr/bin/env bash
# What the warnings cost: CPU seconds of a Release build with --no-warnings and with warnings on,
# on the synthetic help source and on a source in which every name is unresolved (n and 8n lines,
# to show the suggestion search stays linear). A benchmark, run by hand; not part of the tests.
#
#   bench/diagnostics.sh                          10 MB source, 25000 and 200000 unresolved lines
#   SIZE_MB=3 LINES=10000 bench/diagnostics.sh    other sizes
#   REPEAT=5 bench/diagnostics.sh                 the least of 5 runs for each figure (default 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
size_mb=${SIZE_MB:-10}
lines=${LINES:-25000}
repeat=${REPEAT:-3}

source "$root/tools/ensure_packages.sh"
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev python3 time

build_log=$(mktemp)
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLEAFWRIGHT_TESTS=OFF &&
  cmake --build "$build" --target leafwright -j 2; } >"$build_log" 2>&1; then
  cat "$build_log" >&2
  exit 1
fi
rm -f "$build_log"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# cpu_seconds FOLDER OPTION...: user plus system seconds of a conversion of FOLDER/help.txt, the
# least of $repeat runs, since other work on the machine only ever adds to a figure.
cpu_seconds() {
  local folder=$1
  shift
  for ((run = 0; run < repeat; ++run)); do
    /usr/bin/time -f "%U %S" -o "$work/time.txt" "$build/leafwright" --headless --no-viewer \
      --quiet "$@" --program-folder "$folder/" help.txt >/dev/null 2>"$work/stderr"
    awk '{print $1 + $2}' "$work/time.txt"
  done | sort -g | head -n 1
}

# measure NAME FOLDER OPTION...
measure() {
  local name=$1 folder=$2
  shift 2
  local quiet warned
  quiet=$(cpu_seconds "$folder" --no-warnings "$@")
  warned=$(cpu_seconds "$folder" "$@")
  awk -v name="$name" -v quiet="$quiet" -v warned="$warned" -v count="$(wc -l <"$work/stderr")" \
    'BEGIN { printf "%-22s %9.2f %9.2f %+8.0f%% %10d\n", name, quiet, warned,
             (warned / quiet - 1) * 100, count }'
}

printf '%-22s %9s %9s %9s %10s\n' "source" "no-warn s" "warn s" "cost" "lines"
python3 "$root/bench/generate_source.py" --size-mb "$size_mb" --out "$work/source" >/dev/null
measure "${size_mb} MB source" "$work/source" --codepage 932
for n in "$lines" "$((lines * 8))"; do
  python3 "$root/bench/generate_unresolved.py" --lines "$n" --out "$work/unresolved-$n"
  measure "unresolved $n" "$work/unresolved-$n"
  rm -rf "$work/unresolved-$n"
done
