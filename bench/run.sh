#!/usr/bin/env bash
# Converts synthetic help sources of 1, 10 and 100 MB with a Release build and prints the speed
# and the peak memory of each run, then how the largest run's time compares with the one before.
# A benchmark, run by hand; not part of the tests.
#
#   bench/run.sh                  sizes 1 10 100 (MB)
#   SIZES="1 10" bench/run.sh     other sizes
#   LEAFWRIGHT=path bench/run.sh  measures that program instead of a Release build of the tree
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
sizes=${SIZES:-1 10 100}

source "$root/tools/ensure_packages.sh"
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev nlohmann-json3-dev libxxhash-dev libboost-dev python3 time

source "$root/bench/release_program.sh"
leafwright=$(release_program "$build")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%8s %10s %9s %9s %12s\n' "source" "bytes" "seconds" "MB/s" "peak MB"
previous_seconds=""
for size in $sizes; do
  folder="$work/$size"
  python3 "$root/bench/generate_source.py" --size-mb "$size" --out "$folder"
  bytes=$(stat -c %s "$folder/help.txt")
  start=$(date +%s.%N)
  /usr/bin/time -v -o "$folder/time.txt" "$leafwright" --headless --no-viewer --quiet \
    --codepage 932 --program-folder "$folder/" help.txt >/dev/null
  end=$(date +%s.%N)
  peak_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$folder/time.txt")
  awk -v size="$size" -v bytes="$bytes" -v start="$start" -v end="$end" -v peak="$peak_kb" \
    -v before="$previous_seconds" 'BEGIN {
      seconds = end - start
      printf "%6sMB %10d %9.2f %9.2f %12.1f\n", size, bytes, seconds, bytes / 1e6 / seconds,
        peak / 1024
      if (before != "") printf "%9s%s MB took %.1fx the time of the size before\n", "", size,
        seconds / before
    }'
  previous_seconds=$(awk -v start="$start" -v end="$end" 'BEGIN {print end - start}')
  rm -rf "$folder"
done
