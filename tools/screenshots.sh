#!/usr/bin/env bash
# Refreshes the pictures of the example helps in docs/ that the README shows: the browser test
# takes them while it clicks through the examples.
set -euo pipefail
cd "$(dirname "$0")/.."
tests/browser/run.sh docs
echo "docs/example-en.png and docs/example-ja.png are refreshed."
