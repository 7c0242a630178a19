#!/usr/bin/env bash
# Builds a release binary of Leafwright and converts the bundled example helps into out/example/,
# a fresh copy of examples/. LEAFWRIGHT_LINUX_BUILD names a build folder to use instead of
# build/release, built but never reconfigured when it exists. Installs what a fresh Debian machine
# lacks when run as root.
set -euo pipefail
cd "$(dirname "$0")"

source tools/ensure_packages.sh
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev nlohmann-json3-dev libxxhash-dev libboost-dev scdoc

build=${LEAFWRIGHT_LINUX_BUILD:-build/release}
jobs=$(nproc 2>/dev/null || echo 2)
# The first build takes minutes on a small machine: CMake's own progress lines show it going.
echo "Building Leafwright in $build ..."
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLEAFWRIGHT_TESTS=OFF >/dev/null
# Everything `cmake --install` takes: the program, the manual page, the converted guide.
cmake --build "$build" -j "$jobs"

tools/convert_examples.sh "$build/leafwright" out/example
echo "The example helps are in $PWD/out/example/: open help/Help.html (English) or"
echo "help-ja/Help.html (Japanese, Shift_JIS) there in a browser, and guide/Help.html for the"
echo "author's guide, which tells how to write a help."
