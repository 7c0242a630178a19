#!/usr/bin/env bash
# Builds Leafwright twice (warnings as errors with g++; AddressSanitizer + UndefinedBehaviorSanitizer
# with clang, so that both compilers build the whole tree) and
# runs every test in both builds, opens the example helps in headless Chromium, runs each fuzz
# target for a bounded time, then cross-builds the Windows program and tests it under Wine, tests
# the VS Code extension, then the installed program and the packages.
# Installs what a fresh Debian machine lacks when run as root.
set -euo pipefail
cd "$(dirname "$0")"

source tools/ensure_packages.sh
ensure_packages cmake g++ clang libclang-rt-dev make pkg-config libgtest-dev libx11-dev libxft-dev \
  nlohmann-json3-dev libxxhash-dev libboost-dev chromium python3-websocket python3 xvfb x11-utils neovim \
  x11-apps imagemagick fonts-dejavu-core fonts-dejavu-extra scdoc nodejs

jobs=$(nproc 2>/dev/null || echo 2)
passed=0
failed=0

# Adds the counts of a summary line ("100% tests passed, 0 tests failed out of 138" from CTest,
# "13 passed, 0 failed" from the browser, fuzz and Wine runs) to the totals.
count_summary() {
  local line
  line=$(grep -aE '(tests passed, [0-9]+ tests failed out of [0-9]+|^[0-9]+ passed, [0-9]+ failed)$' "$1" | tail -n 1)
  if [[ $line =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  elif [[ $line =~ ^([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
    passed=$((passed + BASH_REMATCH[1]))
    failed=$((failed + BASH_REMATCH[2]))
  fi
}

run_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DLEAFWRIGHT_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs") | tee "$dir/ctest.log"
  count_summary "$dir/ctest.log"
}

echo "== build with warnings as errors =="
run_build build/werror
echo "== build with clang, AddressSanitizer and UndefinedBehaviorSanitizer =="
CC=clang CXX=clang++ ASAN_OPTIONS=detect_leaks=1 run_build build/sanitize-clang -DLEAFWRIGHT_SANITIZE=ON
echo "== the examples in headless Chromium =="
tests/browser/run.sh | tee build/browser-run.log
count_summary build/browser-run.log
echo "== fuzz targets (clang, libFuzzer), 30 seconds each =="
fuzz/run.sh 30 | tee build/fuzz-run.log
count_summary build/fuzz-run.log
echo "== Windows build (mingw-w64) under Wine =="
tests/windows/run.sh | tee build/windows-run.log
count_summary build/windows-run.log

echo "== the VS Code extension =="
tests/vscode/run.sh | tee build/vscode-run.log
count_summary build/vscode-run.log

echo "== install, manual page and packages =="
tests/install/run.sh | tee build/install-run.log
count_summary build/install-run.log

echo "total: $passed passed, $failed failed"
