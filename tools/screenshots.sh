#!/usr/bin/env bash
# Refreshes the pictures of the example helps and of the author's guide in docs/ that the README
# shows: the browser test takes them while it clicks through the examples.
set -euo pipefail
cd "$(dirname "$0")/.."
tests/browser/run.sh docs
echo "docs/example-en.png, docs/example-ja.png and docs/guide.png are refreshed."
