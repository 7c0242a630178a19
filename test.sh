#!/usr/bin/env bash
# Builds Leafwright twice (warnings as errors; AddressSanitizer + UndefinedBehaviorSanitizer) and
# runs every test in both builds. Installs what a fresh Debian machine lacks when run as root.
set -euo pipefail
cd "$(dirname "$0")"

source tools/ensure_packages.sh
ensure_packages cmake g++ make pkg-config libgtest-dev libx11-dev libxft-dev xvfb x11-utils \
  x11-apps imagemagick fonts-dejavu-core

jobs=$(nproc 2>/dev/null || echo 2)

run_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DLEAFWRIGHT_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

echo "== build with warnings as errors =="
run_build build/werror
echo "== build with AddressSanitizer and UndefinedBehaviorSanitizer =="
ASAN_OPTIONS=detect_leaks=1 run_build build/sanitize -DLEAFWRIGHT_SANITIZE=ON
echo "== Windows build (mingw-w64) under Wine ==" && tests/windows/run.sh
