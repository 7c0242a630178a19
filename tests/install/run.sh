#!/usr/bin/env bash
# Installs Leafwright into a temporary prefix and runs the installed program on the installed
# example; checks the installed guide and the manual page, then builds the packages with
# tools/package.sh and checks the .deb, the Windows .zip and the Windows Installer package, which
# is installed, run and removed under Wine. Reuses build/werror and build/windows when they exist.
# Installs what a fresh Debian machine lacks when run as root.
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

source tools/ensure_packages.sh
ensure_packages man-db lintian unzip binutils-mingw-w64-x86-64 msitools wine64 wine \
  wine64-preloader || exit 1

reuse() {  # reuse FOLDER: the build folder when it exists, else nothing (package.sh makes its own)
  [ -f "$root/$1/CMakeCache.txt" ] && echo "$root/$1"
}
export LEAFWRIGHT_LINUX_BUILD=${LEAFWRIGHT_LINUX_BUILD:-$(reuse build/werror)}
export LEAFWRIGHT_WINDOWS_BUILD=${LEAFWRIGHT_WINDOWS_BUILD:-$(reuse build/windows)}
linux_build=${LEAFWRIGHT_LINUX_BUILD:-$root/build/package-linux}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source tests/support/checks.sh

build_packages() {
  tools/package.sh "$work/packages" >"$work/package.log" 2>&1 ||
    { tail -20 "$work/package.log"; return 1; }
}
check "tools/package.sh builds both packages" build_packages
[ "$failed" -eq 0 ] || { summary; exit 1; }

prefix=$work/prefix
doc=share/doc/leafwright
cmake --install "$linux_build" --prefix "$prefix" >/dev/null
program=$prefix/bin/leafwright
page=$prefix/share/man/man1/leafwright.1.gz
version=$("$program" --version | sed -n 's/^Leafwright ver\([^ ]*\) for Quoravel$/\1/p')

# The examples' sources, and the author's guide as the installed program converts it: its pages
# and navigation files beside its sources.
guide=$work/guide
mkdir -p "$guide"
cp -R examples/guide examples/HelpImg examples/host "$guide/"
(cd "$guide" && "$program" --headless --no-viewer --quiet --program-folder "$guide" guide/guide.txt \
  >/dev/null)
# The converter's record of what it wrote is no part of what is installed.
example_files() {
  { (cd examples && find . -type f) && (cd "$guide" && find guide -type f ! -name .leafwright-outputs); } |
    sed 's|^\./||; s|^|examples/|' | sort -u
}
readme_pages() { (cd "$root" && ls docs/*.md docs/*.png); }
# The installed tree, relative to the prefix.
expected_install() {
  printf '%s\n' bin/leafwright share/man/man1/leafwright.1.gz "$doc/README.md" \
    "$doc/changelog.gz" "$doc/copyright"
  readme_pages | sed "s|^|$doc/|"
  example_files | sed "s|^|$doc/|"
}
files_below() {
  (cd "$1" && find . -type f | sed 's|^\./||')
}
same_lists() {  # same_lists COMMAND-A COMMAND-B: the two listings, sorted, are the same
  diff <($1 | sort) <($2 | sort)
}
installed_files() { files_below "$prefix"; }
check "installed files" same_lists expected_install installed_files

# The installed program finds the sources and host files in the current folder by default.
converts_installed_example() {
  cp -R "$prefix/$doc/examples" "$work/example"
  local out
  out=$(cd "$work/example" && "$program" --headless --no-viewer --quiet other/macros.txt help/help.txt) &&
    [ "$out" = "$work/example/help/Help.html" ] &&
    (cd tests/fixtures/example/expected && find . -type f) | while read -r file; do
      cmp "tests/fixtures/example/expected/$file" "$work/example/$file" || exit 1
    done
}
check "installed program converts the installed example" converts_installed_example
check "the installed guide is the converted guide" diff -r -x .leafwright-outputs "$guide/guide" \
  "$prefix/$doc/examples/guide"

# The README's first run: the help alone, in a fresh copy, with nothing to warn about.
readme_example_without_warnings() {
  cp -R "$prefix/$doc/examples" "$work/myhelp"
  (cd "$work/myhelp" && "$program" --headless other/macros.txt help/help.txt) >/dev/null \
    2>"$work/readme-run.txt" &&
    ! grep -q "warning:" "$work/readme-run.txt" || { cat "$work/readme-run.txt"; return 1; }
}
check "the README's example converts without a warning" readme_example_without_warnings

# Every picture of docs/ that the installed README and its pages show is installed beside them
# (the extension's own picture ships in the .vsix).
readme_pictures_installed() {
  { sed -n 's/^!\[[^]]*\](\(docs\/[^)]*\))$/\1/p' "$prefix/$doc/README.md"
    sed -n 's/^!\[[^]]*\](\([^/)]*\))$/docs\/\1/p' "$prefix/$doc"/docs/*.md; } |
    while read -r picture; do
      [ -f "$prefix/$doc/$picture" ] || { echo "missing: $picture"; exit 1; }
    done
}
check "the README's and its pages' pictures are installed" readme_pictures_installed

renders_without_warnings() {
  LC_ALL=C MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/page-warnings.txt" &&
    [ ! -s "$work/page-warnings.txt" ] || { cat "$work/page-warnings.txt"; return 1; }
}
check "manual page renders without warnings" renders_without_warnings
check "manual page carries the program's version" grep -q "^Leafwright $version  " \
  "$work/page.txt"

# The page describes the help's own markup, which the configure step must leave alone.
manual_shows_variables() {
  local variable
  for variable in @prev@ @next@ @page@ @num@ @numrest@; do
    grep -qF -- "$variable" "$work/page.txt" || { echo "missing: $variable"; return 1; }
  done
}
check "manual page shows the special variables" manual_shows_variables
# Its example copies the installed example help from where this build installs the documentation.
configured_prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$linux_build/CMakeCache.txt")
check "manual page names the configured documentation folder" grep -qF \
  "cp -R $configured_prefix/share/doc/leafwright/examples myhelp" "$work/page.txt"

# The options are the lines of --help, and the entries of the manual's OPTIONS section, that begin
# with "--".
help_options() { "$program" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p'; }
manual_options() {
  sed -n '/^OPTIONS$/,/^[A-Z]/s/^       \(--[a-z-]*\).*/\1/p' "$work/page.txt"
}
check "--help and the manual page list the same options" same_lists help_options manual_options

deb=$work/packages/leafwright_${version}_amd64.deb
deb_field() { dpkg-deb --field "$deb" "$1"; }
deb_control_fields() {
  [ "$(deb_field Package)" = leafwright ] && [ "$(deb_field Version)" = "$version" ] &&
    [[ $(deb_field Depends) == *libc6* && $(deb_field Depends) == *libx11-6* ]] &&
    [ -n "$(deb_field Maintainer)" ] && [ -n "$(deb_field Description)" ]
}
check ".deb control fields" deb_control_fields
deb_files() { dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||'; }
check ".deb holds the installed tree under /usr" same_lists expected_install deb_files
lintian_clean() {  # lintian's complaint about running as root is no finding
  lintian --fail-on error "$deb" 2>"$work/lintian.err" || { cat "$work/lintian.err"; return 1; }
}
check ".deb passes lintian" lintian_clean

zip=$work/packages/leafwright-$version-win64.zip
expected_zip() {
  printf '%s\n' leafwright.exe README.md leafwright.txt boost-LICENSE.txt \
    nlohmann-json-LICENSE.txt xxhash-LICENSE.txt
  readme_pages
  example_files
}
zip_files() { unzip -Z1 "$zip" | grep -v '/$' | sed "s|^leafwright-$version-win64/||"; }
check ".zip holds the program, the README and docs/, the manual, the example, the guide and the \
libraries' licenses" same_lists expected_zip zip_files
static_program() {
  unzip -q -o "$zip" "*/leafwright.exe" -d "$work/zip" &&
    ! x86_64-w64-mingw32-objdump -p "$work/zip/leafwright-$version-win64/leafwright.exe" |
      grep -iE 'DLL Name: (libstdc|libgcc|libwinpthread)'
}
check ".zip program needs no runtime DLL" static_program

msi=$work/packages/leafwright-$version-x64.msi
expected_msi() { expected_zip; }
msi_files() { msiextract -l "$msi" | sed 's|^Leafwright/||'; }
check ".msi holds the program, the README and docs/, the manual, the example, the guide and \
the libraries' licenses" same_lists expected_msi msi_files
# One upgrade code for every version: a newer package finds and removes an older one, and one of
# the same version too (attributes 513: features migrated, the maximum version included).
upgrade_code=BA5DBC2C-86FE-487A-9816-ADC50378E53C
msi_upgrades() {
  local upgrade sequence
  upgrade=$(msiinfo export "$msi" Upgrade | tr -d '\r') &&
    sequence=$(msiinfo export "$msi" InstallExecuteSequence) &&
    grep -qxF "{$upgrade_code}		$version		513		WIX_UPGRADE_DETECTED" <<<"$upgrade" &&
    [[ $sequence == *RemoveExistingProducts* ]] || { echo "$upgrade"; return 1; }
}
check ".msi replaces older versions and builds of its own version" msi_upgrades
# What Windows' own checks (ICE) look at and Wine does not: every component is 64-bit, as its
# folder is; the program carries its file version.
msi_components_64_bit() {
  msiinfo export "$msi" Component | tail -n +4 | tr -d '\r' |
    awk -F '\t' '{ if (int($4 / 256) % 2 != 1) { print "32-bit: " $1; bad = 1 } } END { exit bad }'
}
check ".msi components are all 64-bit" msi_components_64_bit
file_version=$(sed -n 's/^set(LEAFWRIGHT_FILE_VERSION \([0-9.]*\))$/\1/p' CMakeLists.txt)
check ".msi gives the program's file version" grep -qP "^LeafwrightExe\t.*\t\Q$file_version\E\t" \
  <(msiinfo export "$msi" File)

# The package under Wine, in a prefix of its own, over a user's PATH of the user's own: installed
# quietly, the program found on the PATH converts a copy of the installed example as the Linux one
# does; another build of the same version, then a newer version replace it, each leaving one
# product; removing that leaves nothing of the product. The user's PATH stays exactly as it was
# throughout. Wine's installer leaves the separator of a PATH entry it removes behind (Windows
# takes it away with the entry), and Wine's cmd searches no further than an empty entry, so the
# program is looked for on the PATH before any replacement, and the system's PATH is compared
# without empty entries.
export WINEPREFIX=$work/wineprefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
unset DISPLAY WAYLAND_DISPLAY
win() { timeout 300 wine "$@"; }
winpath() { echo "Z:${1//\//\\}"; }
timeout 300 wineboot -i >/dev/null 2>&1 || echo "wineboot failed"
installed=$WINEPREFIX/drive_c/Program\ Files/Leafwright
install_folder='C:\Program Files\Leafwright\'
system_environment='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
registry_value() {  # registry_value KEY [NAME]: the value's type and data as reg prints them
  local value=(/ve)
  [ -n "${2:-}" ] && value=(/v "$2")
  win reg query "$1" "${value[@]}" 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *[^ ]* *\(REG_[A-Z_]*\) */\1 /p'
}
user_path() { registry_value 'HKCU\Environment' PATH; }
system_path() { registry_value "$system_environment" PATH; }
win reg add 'HKCU\Environment' /v PATH /t REG_EXPAND_SZ /d 'C:\mytools' /f >/dev/null 2>&1
users_own_path=$(user_path)
system_path_before=$(system_path)
without_empty_entries() { sed -E 's/;;+/;/g; s/;$//'; }
paths_as_before() {
  [ "$(user_path)" = "$users_own_path" ] &&
    [ "$(system_path | without_empty_entries)" = "$system_path_before" ] ||
    { echo "user: $(user_path) system: $(system_path)"; return 1; }
}
# The installed folder once at the end of the system's PATH, the user's PATH untouched.
paths_with_program() {
  [ "$(user_path)" = "$users_own_path" ] &&
    [ "$(system_path | without_empty_entries)" = "$system_path_before;$install_folder" ] ||
    { echo "user: $(user_path) system: $(system_path)"; return 1; }
}

# The same package with another version and new product and package codes, as a build of that
# version would be.
rebuilt() {  # rebuilt VERSION FILE
  cp "$msi" "$2" && msibuild "$2" \
    -q "UPDATE \`Property\` SET \`Value\` = '$1' WHERE \`Property\` = 'ProductVersion'" \
    -q "UPDATE \`Property\` SET \`Value\` = '{$(cat /proc/sys/kernel/random/uuid)}'
        WHERE \`Property\` = 'ProductCode'" \
    -s "Installation Database" "Leafwright developers" "x64;1033" \
    "{$(cat /proc/sys/kernel/random/uuid)}"
}
same_version=$work/leafwright-rebuilt-x64.msi
newer=$work/leafwright-newer-x64.msi
newer_version=${version%.*}.$((${version##*.} + 1))
rebuilt "$version" "$same_version" && rebuilt "$newer_version" "$newer" || echo "msibuild failed"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
installed_versions() {  # the version of each product called Leafwright that Windows lists
  win reg query "$uninstall_key" /s 2>/dev/null |
    tr -d '\r' | awk '/^HKEY/ { if (name == "Leafwright") print version; name = version = "" }
      $1 == "DisplayName" { name = $3 } $1 == "DisplayVersion" { version = $3 }
      END { if (name == "Leafwright") print version }'
}
check "msiexec installs the .msi quietly" win msiexec /i "$(winpath "$msi")" /qn
check "the folder is at the end of the system's PATH, once; the user's PATH as it was" \
  paths_with_program
installed_msi_files() { files_below "$installed"; }
check "installed under Program Files\\Leafwright" same_lists expected_msi installed_msi_files
app_paths='HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\leafwright.exe'
check "an App Paths entry names the program" test "$(registry_value "$app_paths")" = \
  "REG_SZ ${install_folder}leafwright.exe"
# The entry's icon comes from the package's ARPPRODUCTICON and its size from the installer's
# costing, neither of which Wine writes: the package's part of them is checked in its tables.
uninstall_entry_tells() {
  local entries properties streams
  entries=$(win reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r') &&
    properties=$(msiinfo export "$msi" Property | tr -d '\r') &&
    streams=$(msiinfo streams "$msi") &&
    grep -qP "^ +InstallLocation +REG_SZ +\\Q$install_folder\\E\$" <<<"$entries" &&
    grep -qxP 'ARPPRODUCTICON\tleafwright\.ico' <<<"$properties" &&
    grep -qxF Icon.leafwright.ico <<<"$streams" || { echo "$entries"; return 1; }
}
check "the uninstall entry tells the folder; the package names its icon" uninstall_entry_tells
start_menu_guide() { [ -n "$(find "$WINEPREFIX/drive_c" -name "Leafwright author's guide.lnk")" ]; }
check "the Start menu holds the author's guide" start_menu_guide
converts_with_installed_program() {
  cp -R "$installed/examples" "$work/msi-example"
  local out
  out=$(cd "$work/msi-example" && win cmd /c leafwright --headless --no-viewer --quiet \
    --program-folder "$(winpath "$work/msi-example")\\" 'other\macros.txt' 'help\help.txt' |
    tr -d '\r') &&
    [ "$out" = "$(winpath "$work/msi-example")\\help\\Help.html" ] || { echo "$out"; return 1; }
  (cd tests/fixtures/example/expected && find . -type f) | while read -r file; do
    cmp "tests/fixtures/example/expected/$file" "$work/msi-example/$file" || exit 1
  done
}
check "the installed program converts the installed example" converts_with_installed_program
check "another build of the same version installs" win msiexec /i "$(winpath "$same_version")" /qn
check "it replaced the first build: one product" test "$(installed_versions)" = "$version"
check "a newer version installs" win msiexec /i "$(winpath "$newer")" /qn
check "it replaced the older one: one product" test "$(installed_versions)" = "$newer_version"
check "after the upgrades, the folder is on the system's PATH once; the user's PATH as it was" \
  paths_with_program
check "installed files after the upgrades" same_lists expected_msi installed_msi_files
check "msiexec removes the product quietly" win msiexec /x "$(winpath "$newer")" /qn
check "no file or folder left" test ! -e "$installed"
check "no product listed" test -z "$(installed_versions)"
check "no App Paths entry left" test -z "$(registry_value "$app_paths")"
no_start_menu_guide() { ! start_menu_guide; }
check "no Start menu entry left" no_start_menu_guide
check "both PATHs as they were" paths_as_before
wineserver -k

# The first build on a fresh machine takes minutes: the example's script shows it going.
convert_example_shows_build() {
  LEAFWRIGHT_LINUX_BUILD=$linux_build ./convert-example.sh >"$work/convert-example.txt" 2>&1 &&
    grep -q "Built target leafwright" "$work/convert-example.txt" &&
    [ -f out/example/help/Help.html ] || { tail -20 "$work/convert-example.txt"; return 1; }
}
check "convert-example.sh shows the build's progress" convert_example_shows_build

summary
