#!/usr/bin/env bash
# Packages the VS Code extension of editors/vscode/ as OUTPUT/leafwright-VERSION.vsix (default
# out/packages/), VERSION from CMakeLists.txt: the Node packages from the committed lock file,
# the extension bundled into one file. Installs Node.js when a fresh Debian machine lacks it
# (as root).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

source tools/ensure_packages.sh
command -v npm >/dev/null || ensure_packages nodejs npm
ensure_packages imagemagick

output=$(realpath -m "${1:-out/packages}")
version=$(sed -n 's/^project(leafwright VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
mkdir -p "$output"

cd editors/vscode
[ -d node_modules ] && [ node_modules/.package-lock.json -nt package-lock.json ] ||
  npm ci --no-audit --no-fund >/dev/null
npm run --silent build >/dev/null
cp "$root/packaging/copyright" LICENSE.txt
mkdir -p images
convert "$root/assets/leafwright.ico" -filter point -resize 128x128 images/icon.png
npx vsce package "$version" --no-update-package-json --no-git-tag-version --no-dependencies \
  --allow-missing-repository --skip-license --no-rewrite-relative-links -o "$output/leafwright-$version.vsix" >/dev/null
rm -f LICENSE.txt images/icon.png
echo "$output/leafwright-$version.vsix"
