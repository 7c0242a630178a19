#!/usr/bin/env bash
# Builds a release binary of Leafwright and converts the bundled example help into out/example/,
# a fresh copy of examples/. Installs what a fresh Debian machine lacks when run as root.
set -euo pipefail
cd "$(dirname "$0")"

source tools/ensure_packages.sh
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DLEAFWRIGHT_TESTS=OFF >/dev/null
cmake --build build/release --target leafwright -j "$jobs" >/dev/null

rm -rf out/example
mkdir -p out
cp -R examples out/example
# The example's folder stands for the program's own folder: the host files and the sources are
# found relative to it, and HelpImg/ beside the help is where the pages look for their images.
cd out/example
../../build/release/leafwright --headless --no-viewer --program-folder "$PWD" help/help.txt >/dev/null
echo "The example help is in $PWD/help/: open $PWD/help/Help.html in a browser."
