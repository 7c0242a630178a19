#!/usr/bin/env bash
# Prints the language server's memory over a typing session with completion after each keystroke,
# with a Release build: before, one analysis, the peak, after the burst. A benchmark, run by hand;
# not part of the tests. The goal: the peak stays within twice one analysis.
#
#   bench/lsp_memory.sh                        a 1 MB help, 200 keystrokes 120 ms apart
#   SIZE=10 KEYSTROKES=50 bench/lsp_memory.sh  other figures
#   LEAFWRIGHT=path bench/lsp_memory.sh        measures that program instead
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}

source "$root/tools/ensure_packages.sh"
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev nlohmann-json3-dev libxxhash-dev python3

source "$root/bench/release_program.sh"
leafwright=$(release_program "$build")
python3 "$root/bench/lsp_memory.py" "$leafwright" "${SIZE:-1}" "${KEYSTROKES:-200}" \
  "${INTERVAL:-0.12}"
