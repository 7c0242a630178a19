#!/usr/bin/env bash
# What the warnings cost: wall and CPU seconds of a Release build with --no-warnings and with
# warnings on, on the synthetic help source and on a source in which every name is unresolved (n
# and 8n lines, to show the suggestion search stays linear). A benchmark, run by hand; not part of
# the tests.
#
#   bench/diagnostics.sh                          10 MB source, 25000 and 200000 unresolved lines
#   SIZE_MB=3 LINES=10000 bench/diagnostics.sh    other sizes
#   REPEAT=15 bench/diagnostics.sh                15 runs for each figure (default 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
size_mb=${SIZE_MB:-10}
lines=${LINES:-25000}
repeat=${REPEAT:-3}

source "$root/tools/ensure_packages.sh"
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev libboost-dev python3 time

build_log=$(mktemp)
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLEAFWRIGHT_TESTS=OFF &&
  cmake --build "$build" --target leafwright -j 2; } >"$build_log" 2>&1; then
  cat "$build_log" >&2
  exit 1
fi
rm -f "$build_log"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# times FOLDER OPTION...: one conversion of FOLDER/help.txt, as "WALL CPU" seconds (CPU is user
# plus system time of both threads: the written pages' links are scanned beside the conversion).
times() {
  local folder=$1
  shift
  /usr/bin/time -f "%e %U %S" -o "$work/time.txt" "$build/leafwright" --headless --no-viewer \
    --quiet "$@" --program-folder "$folder/" help.txt >/dev/null 2>"$work/stderr"
  awk '{print $1, $2 + $3}' "$work/time.txt"
}

# measure NAME FOLDER OPTION...: $repeat runs without and with warnings, taken in turn, since other
# work on the machine only ever adds to a figure and drifts over a minute: the least of each, and
# the median of the cost within each pair of runs, which a drift hits less. A first run, not
# counted, writes the outputs: writing over them costs more than writing anew, and every counted
# run must do the same.
measure() {
  local name=$1 folder=$2
  shift 2
  local quiet=() warned=()
  times "$folder" --no-warnings "$@" >/dev/null
  for ((run = 0; run < repeat; ++run)); do
    quiet+=("$(times "$folder" --no-warnings "$@")")
    warned+=("$(times "$folder" "$@")")
  done
  printf '%s\n' "${quiet[@]}" >"$work/quiet"
  printf '%s\n' "${warned[@]}" >"$work/warned"
  awk -v name="$name" -v count="$(wc -l <"$work/stderr")" '
    FNR == 1 { file++ }
    { walls[file, FNR] = $1
      if (!(file in wall) || $1 < wall[file]) wall[file] = $1
      if (!(file in cpu) || $2 < cpu[file]) cpu[file] = $2 }
    END { n = FNR
          for (i = 1; i <= n; ++i) {
            pair = walls[2, i] / walls[1, i]
            for (j = i; j > 1 && pairs[j - 1] > pair; --j) pairs[j] = pairs[j - 1]
            pairs[j] = pair
          }
          median = n % 2 ? pairs[(n + 1) / 2] : (pairs[n / 2] + pairs[n / 2 + 1]) / 2
          printf "%-22s %7.2f %7.2f %+6.0f%% %+6.0f%% %7.2f %7.2f %+6.0f%% %8d\n", name,
          wall[1], wall[2], (wall[2] / wall[1] - 1) * 100, (median - 1) * 100,
          cpu[1], cpu[2], (cpu[2] / cpu[1] - 1) * 100, count }' "$work/quiet" "$work/warned"
}

printf '%-22s %7s %7s %7s %7s %7s %7s %7s %8s\n' "source" "wall" "warned" "cost" "pairs" "cpu" \
  "warned" "cost" "lines"
python3 "$root/bench/generate_source.py" --size-mb "$size_mb" --out "$work/source" >/dev/null
measure "${size_mb} MB source" "$work/source" --codepage 932
measure "${size_mb} MB, --check" "$work/source" --codepage 932 --check
for n in "$lines" "$((lines * 8))"; do
  python3 "$root/bench/generate_unresolved.py" --lines "$n" --out "$work/unresolved-$n"
  measure "unresolved $n" "$work/unresolved-$n"
  rm -rf "$work/unresolved-$n"
done
