#!/usr/bin/env bash
# Counts the instructions of one conversion of the synthetic help with callgrind, a figure that
# the machine's load does not move, and prints the total and the functions that execute the most
# by themselves. The outputs are there already, as in a rebuild. A benchmark, run by hand; not
# part of the tests. Takes a minute or two.
#
#   bench/instructions.sh                          3 MB source, warnings on, 30 functions
#   SIZE_MB=10 TOP=50 bench/instructions.sh       another size, more functions
#   OPTIONS="--no-warnings" bench/instructions.sh options before the source ("--check" too)
#   LEAFWRIGHT=path bench/instructions.sh         counts that program instead of a Release build
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
size_mb=${SIZE_MB:-3}

source "$root/tools/ensure_packages.sh"
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev nlohmann-json3-dev libxxhash-dev python3 valgrind

source "$root/bench/release_program.sh"
leafwright=$(release_program "$build")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/generate_source.py" --size-mb "$size_mb" --out "$work/help"
# Options are words by design: OPTIONS="--check --no-warnings".
# shellcheck disable=SC2206
convert=("$leafwright" --headless --no-viewer --quiet --codepage 932 ${OPTIONS:-}
  --program-folder "$work/help/" help.txt)
"${convert[@]}" >/dev/null || true
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "${convert[@]}" \
  >/dev/null 2>"$work/valgrind.log" || true
grep -E "Collected" "$work/valgrind.log" || { cat "$work/valgrind.log" >&2; exit 1; }
callgrind_annotate --inclusive=no --threshold=100 "$work/callgrind.out" 2>/dev/null |
  awk '/^-+$/ { rules++; next } rules >= 2 && NF' | head -n "$(( ${TOP:-30} + 2 ))"
