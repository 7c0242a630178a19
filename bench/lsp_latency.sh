#!/usr/bin/env bash
# Prints the language server's latency of diagnostics on synthetic help sources of 1 and 10 MB
# with a Release build, and that of a hover in the help after an edit of another document. A benchmark, run by hand; not part of the tests.
#
#   bench/lsp_latency.sh                  sizes 1 10 (MB)
#   SIZES="1" bench/lsp_latency.sh        other sizes
#   LEAFWRIGHT=path bench/lsp_latency.sh  measures that program instead of a Release build of the tree
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}

source "$root/tools/ensure_packages.sh"
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev nlohmann-json3-dev libxxhash-dev libboost-dev python3

source "$root/bench/release_program.sh"
leafwright=$(release_program "$build")
# shellcheck disable=SC2086
python3 "$root/bench/lsp_latency.py" "$leafwright" ${SIZES:-1 10}
