#!/usr/bin/env bash
# Converts the example helps and the author's guide and opens them in headless Chromium
# (browser_test.py), which leaves a picture of each example's Help.html and of a page of the guide
# in SCREENSHOTS (default build/browser/). Uses the Linux
# program of build/werror (or LEAFWRIGHT_LINUX_BUILD), built when missing. Installs what a fresh
# Debian machine lacks when run as root; Debian's chromium is the only browser it ever uses.
# Usage: tests/browser/run.sh [SCREENSHOTS]
set -euo pipefail
cd "$(dirname "$0")/../.."

source tools/ensure_packages.sh
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev nlohmann-json3-dev libxxhash-dev libboost-dev chromium python3 \
  python3-websocket fonts-noto-cjk

linux_build=${LEAFWRIGHT_LINUX_BUILD:-build/werror}
if [ ! -x "$linux_build/leafwright" ]; then
  cmake -S . -B "$linux_build" -DLEAFWRIGHT_WERROR=ON >/dev/null
  cmake --build "$linux_build" --target leafwright -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
fi

work=build/browser
tools/convert_examples.sh "$linux_build/leafwright" "$work/examples"
# Debian's Python, which has Debian's websocket module.
/usr/bin/python3 tests/browser/browser_test.py "$work/examples" "${1:-$work}"
