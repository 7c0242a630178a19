#!/usr/bin/env bash
# Puts cpp-httplib as a library of headers only into FOLDER (httplib.h, its LICENSE), for the
# Windows build. Debian ships the library split into a header of declarations and a Linux shared
# library, which the cross compiler cannot link; the Debian source package of the very version
# installed (libcpp-httplib-dev) holds the whole header. It is fetched with apt-get from the
# archives the machine installs from, through lists of its own, so that apt's state here is left
# as it was; Debian's patches are applied as its own build applies them. Does nothing when FOLDER
# already holds that version.
#
# Usage: fetch_httplib.sh FOLDER
set -euo pipefail
folder=$1

binary=libcpp-httplib-dev
package=$(dpkg-query -W -f='${source:Package}' "$binary")
version=$(dpkg-query -W -f='${source:Version}' "$binary")
[ -f "$folder/httplib.h" ] && [ "$(cat "$folder/version" 2>/dev/null)" = "$version" ] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/sources" "$work/lists/partial" "$work/cache/archives/partial" "$work/download"

# The source twins of the machine's own archive entries, in both of apt's formats.
shopt -s nullglob
for file in /etc/apt/sources.list.d/*.sources; do
  sed -E 's/^Types:.*/Types: deb-src/' "$file" >"$work/sources/$(basename "$file")"
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] && sed -n -E 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file"
done >"$work/sources/machine.list"

apt=(apt-get -q -o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::SourceParts="$work/sources"
  -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache")
log=$work/apt.log
# An archive without sources only warns: the one that has the package is what counts.
"${apt[@]}" update >"$log" 2>&1 || true
if ! (cd "$work/download" && "${apt[@]}" source --download-only "$package=$version") >>"$log" 2>&1 ||
  ! dpkg-source -x "$work/download/${package}_${version#*:}.dsc" "$work/source" >>"$log" 2>&1; then
  cat "$log" >&2
  echo "cannot fetch the source of $package $version" >&2
  exit 1
fi

mkdir -p "$folder"
cp "$work/source/httplib.h" "$work/source/LICENSE" "$folder/"
echo "$version" >"$folder/version"
