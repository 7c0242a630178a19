#!/usr/bin/env bash
# Measures Leafwright side by side with md4c (the same document as CommonMark), with `cp -r` of
# its output folder and with itself at other sizes, and prints one table of the speed and memory
# goals with the ratios. With BEFORE, measures that program too, in the same run, taking turns
# with this one, and each row shows the ratio before and after. A benchmark, run by hand; not
# part of the tests. Takes a few minutes (twice that with BEFORE).
#
#   bench/compare.sh                       sizes 10 50 100 (MB), 3 repeats
#   SIZES="10 50" REPEAT=5 bench/compare.sh
#   LEAFWRIGHT=path bench/compare.sh       measures that program instead of a Release build
#   BEFORE=path bench/compare.sh           that program before, this tree's build after
#   GOALS_ONLY=1 bench/compare.sh          only the goals' rows: no --check, adversarial lines
#                                          or start-up
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}

source "$root/tools/ensure_packages.sh"
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev nlohmann-json3-dev libxxhash-dev libboost-dev python3 time gcc libmd4c-dev \
  libmd4c-html0-dev

source "$root/bench/release_program.sh"
leafwright=$(release_program "$build")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Shell words are fine here: pkg-config prints plain compiler flags.
# shellcheck disable=SC2046
gcc -O2 -o "$work/md4c_html" "$root/bench/md4c_html.c" $(pkg-config --cflags --libs md4c-html)

options=()
if [ -n "${BEFORE:-}" ]; then options+=(--before "$(realpath "$BEFORE")"); fi
if [ -n "${GOALS_ONLY:-}" ]; then options+=(--goals-only); fi
python3 "$root/bench/compare.py" --leafwright "$leafwright" --md4c "$work/md4c_html" \
  --work "$work" --sizes "${SIZES:-10 50 100}" --repeat "${REPEAT:-3}" "${options[@]}"
