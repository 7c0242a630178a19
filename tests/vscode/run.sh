#!/usr/bin/env bash
# The VS Code extension of editors/vscode/: its Node packages installed from the committed lock
# file, the extension type-checked and bundled, the grammar's tokens compared with the snapshots
# (the example helps and fixtures, the Shift_JIS ones decoded as the editor decodes them) and its
# assertions over Shift_JIS trail bytes, and the packaged .vsix. Downloads no editor.
# `run.sh --update-snapshots` writes the snapshots anew into editors/vscode/test/snapshots/.
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
extension=$root/editors/vscode

source tools/ensure_packages.sh
command -v npm >/dev/null || ensure_packages nodejs npm || exit 1
ensure_packages unzip || exit 1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source tests/support/checks.sh

in_extension() { (cd "$extension" && "$@" >"$work/log" 2>&1) || { tail -30 "$work/log"; return 1; }; }

check "npm ci installs the locked packages" in_extension npm ci --no-audit --no-fund
# Every script of package.json is run here, so that none of them is left broken.
scripts_run_here() {
  local scripts
  scripts=$(cd "$extension" && node -e 'console.log(Object.keys(require("./package.json").scripts).sort().join(" "))')
  [ "$scripts" = "build package typecheck" ] || { echo "package.json's scripts: $scripts"; return 1; }
}
check "package.json's scripts are the ones this test runs" scripts_run_here
check "the extension type-checks against @types/vscode" in_extension npm run --silent typecheck
check "the extension bundles" in_extension npm run --silent build

# The inputs of the snapshots: each help source as the editor shows it, in UTF-8.
snapshot_inputs() {
  local folder=$1
  mkdir -p "$folder"
  cp examples/help/help.txt "$folder/example-help.txt"
  cp examples/help/chapter.txt "$folder/example-chapter.txt"
  cp examples/other/macros.txt "$folder/example-macros.txt"
  iconv -f CP932 -t UTF-8 examples/help-ja/help.txt >"$folder/example-ja-help.txt"
  cp tests/fixtures/scan-pages/in/help.txt "$folder/fixture-scan-pages.txt"
  iconv -f CP932 -t UTF-8 tests/fixtures/inline-shift-jis/in/help.txt \
    >"$folder/fixture-inline-shift-jis.txt"
  cp "$extension"/test/snapshots/*.snap "$folder/" 2>/dev/null || true
}

# The grammar, and a stand-in for the HTML grammar that the editor brings for raw lines.
grammars=(-g syntaxes/leafwright.tmLanguage.json -g test/html-stand-in.tmLanguage.json)

grammar_snapshots() {
  snapshot_inputs "$work/snap"
  (cd "$extension" && npx vscode-tmgrammar-snap "${grammars[@]}" -s source.leafwright "$work/snap/*.txt" </dev/null) \
    >"$work/snap.log" 2>&1 || { tail -40 "$work/snap.log"; return 1; }
}
if [ "${1:-}" = --update-snapshots ]; then
  snapshot_inputs "$work/snap"
  (cd "$extension" && npx vscode-tmgrammar-snap "${grammars[@]}" -s source.leafwright -u \
    "$work/snap/*.txt" </dev/null) >/dev/null
  mkdir -p "$extension/test/snapshots"
  cp "$work"/snap/*.snap "$extension/test/snapshots/"
fi
check "the grammar's tokens match the snapshots" grammar_snapshots

grammar_assertions() {
  iconv -f CP932 -t UTF-8 "$extension/test/trail-bytes.txt" >"$work/trail-bytes.txt" &&
    (cd "$extension" && npx vscode-tmgrammar-test -c "${grammars[@]}" "$work/trail-bytes.txt" </dev/null) \
      >"$work/assert.log" 2>&1 || { tail -30 "$work/assert.log"; return 1; }
}
check "Shift_JIS trail bytes 0x40, 0x5C and 0x7C are never markup" grammar_assertions

vsix_contents() {
  local version vsix
  version=$(sed -n 's/^project(leafwright VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  (cd "$extension" && npm run --silent package -- "$work/packages") >"$work/vsix.log" 2>&1 ||
    { tail -20 "$work/vsix.log"; return 1; }
  vsix=$work/packages/leafwright-$version.vsix
  [ -f "$vsix" ] || { echo "no $vsix"; return 1; }
  unzip -l "$vsix" >"$work/listing" || return 1
  local entry
  for entry in extension.vsixmanifest extension/package.json extension/readme.md \
    extension/syntaxes/leafwright.tmLanguage.json extension/language-configuration.json \
    extension/out/extension.js; do
    grep -qi " $entry\$" "$work/listing" || { echo "missing in the .vsix: $entry"; return 1; }
  done
  unzip -p "$vsix" extension/package.json | grep -q "\"version\": \"$version\"" ||
    { echo "the .vsix is not version $version"; return 1; }
  ! grep -q "node_modules/\|/src/\|\.ts\$" "$work/listing" || { echo "sources in the .vsix"; return 1; }
}
check "the .vsix holds manifest, grammar, language configuration and code" vsix_contents

summary
