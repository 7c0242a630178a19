#!/usr/bin/env bash
# Refreshes the pictures in docs/ that the README shows: the browser test takes those of the
# example helps and of the author's guide while it clicks through the examples, the live
# preview's test that of its warnings panel.
set -euo pipefail
cd "$(dirname "$0")/.."
tests/browser/run.sh docs
/usr/bin/python3 tests/preview/preview_test.py "${LEAFWRIGHT_LINUX_BUILD:-build/werror}/leafwright" \
  examples browser docs/preview-warnings.png
echo "docs/example-en.png, docs/example-ja.png, docs/guide.png and docs/preview-warnings.png are refreshed."
