#!/usr/bin/env bash
# Converts a fresh copy of examples/ in FOLDER with the given Leafwright program: the help with the
# second help that its associations link to, then the Japanese help under code page 932, then the
# author's guide, which must convert without a warning.
# Usage: tools/convert_examples.sh LEAFWRIGHT FOLDER
set -euo pipefail
leafwright=$(realpath "$1")
examples=$(realpath "$(dirname "$0")/../examples")
folder=$2

rm -rf "$folder"
mkdir -p "$(dirname "$folder")"
cp -R "$examples" "$folder"
# The copy stands for the program's own folder: the host files and the sources are found relative
# to it, and HelpImg/ beside the helps is where the pages look for their images.
cd "$folder"
"$leafwright" --headless --no-viewer --quiet --program-folder "$PWD" other/macros.txt help/help.txt >/dev/null
"$leafwright" --headless --no-viewer --quiet --program-folder "$PWD" --codepage 932 help-ja/help.txt >/dev/null
# On its own: a third parameter would switch on the fixing of image names.
"$leafwright" --headless --no-viewer --quiet --strict --program-folder "$PWD" guide/guide.txt >/dev/null
