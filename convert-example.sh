#!/usr/bin/env bash
# Builds a release binary of Leafwright and converts the bundled example helps into out/example/,
# a fresh copy of examples/. Installs what a fresh Debian machine lacks when run as root.
set -euo pipefail
cd "$(dirname "$0")"

source tools/ensure_packages.sh
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev nlohmann-json3-dev libcpp-httplib-dev scdoc

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DLEAFWRIGHT_TESTS=OFF >/dev/null
cmake --build build/release --target leafwright -j "$jobs" >/dev/null

tools/convert_examples.sh build/release/leafwright out/example
echo "The example helps are in $PWD/out/example/: open help/Help.html (English) or"
echo "help-ja/Help.html (Japanese, Shift_JIS) there in a browser, and guide/Help.html for the"
echo "author's guide, which tells how to write a help."
