#!/usr/bin/env bash
# Builds the Debian package, the Windows zip, the Windows Installer package and the VS Code
# extension into out/packages/ (or the folder given): leafwright_VERSION_amd64.deb,
# leafwright-VERSION-win64.zip, leafwright-VERSION-x64.msi and leafwright-VERSION.vsix
# (tools/package_vsix.sh).
# Release builds in build/package-linux and build/package-windows; LEAFWRIGHT_LINUX_BUILD and
# LEAFWRIGHT_WINDOWS_BUILD name build folders to use instead, which are built but never
# reconfigured when they exist, but for the Linux program that converts the Windows build's guide. Installs what a fresh Debian machine lacks when run as root.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
root=$PWD

source tools/ensure_packages.sh
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev nlohmann-json3-dev libxxhash-dev libboost-dev scdoc dpkg-dev file \
  g++-mingw-w64-x86-64 msitools wixl groff-base

output=$(realpath -m "${1:-out/packages}")
linux_build=$(realpath -m "${LEAFWRIGHT_LINUX_BUILD:-build/package-linux}")
windows_build=$(realpath -m "${LEAFWRIGHT_WINDOWS_BUILD:-build/package-windows}")
jobs=$(nproc 2>/dev/null || echo 2)

configure_once() {  # configure_once BUILD CMAKE-ARGUMENTS...
  local build=$1
  shift
  [ -f "$build/CMakeCache.txt" ] ||
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLEAFWRIGHT_TESTS=OFF "$@" >/dev/null
}

package() {  # package BUILD TARGET...: builds the targets, then the build's package into $output
  local build=$1
  shift
  cmake --build "$build" --target "$@" -j "$jobs" >/dev/null
  rm -rf "$build/cpack"
  cpack --config "$build/CPackConfig.cmake" -B "$build/cpack" >"$build/cpack.log" 2>&1 ||
    { cat "$build/cpack.log" >&2; return 1; }
  local made=("$build"/cpack/leafwright*.{deb,zip})
  [ ${#made[@]} -eq 1 ] || { echo "no package made in $build/cpack" >&2; return 1; }
  cp "${made[@]}" "$output/"
  echo "$output/$(basename "${made[0]}")"
}

mkdir -p "$output"
# The package installs under /usr, which the manual page names.
configure_once "$linux_build" -DCMAKE_INSTALL_PREFIX=/usr
package "$linux_build" leafwright manual_page changelog guide
configure_once "$windows_build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
# The Windows program cannot run here: the Linux one converts the guide that the zip holds.
cmake -S . -B "$windows_build" -DLEAFWRIGHT_GUIDE_CONVERTER="$linux_build/leafwright" >/dev/null
package "$windows_build" leafwright guide manual_text

# The Windows Installer package, made with wixl from what the Windows build installs: the program,
# the README, the manual and the examples in Program Files\Leafwright (packaging/leafwright.wxs).
# What wixl has no element or attribute for is added with msibuild: the row that puts the folder
# at the end of the system's PATH and takes it off again, with the actions that write it; the
# upgrade that also matches the same version, so that a rebuild replaces the installed one; the
# program's file version; the install folder that the uninstall entry shows.
msi_package() {
  local version file_version stage msi
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows_build/CMakeCache.txt")
  file_version=$(sed -n 's/^set(LEAFWRIGHT_FILE_VERSION \([0-9.]*\))$/\1/p' CMakeLists.txt)
  stage=$windows_build/msi/stage
  msi=$output/leafwright-$version-x64.msi
  rm -rf "$windows_build/msi"
  cmake --install "$windows_build" --prefix "$stage" --strip >/dev/null
  (cd "$stage" && find "$PWD" -type f ! -name leafwright.exe | LC_ALL=C sort |
    wixl-heat --win64 -p "$PWD/" --directory-ref INSTALLDIR --component-group Files \
      --var var.SourceDir) >"$windows_build/msi/files.wxs"
  # wixl finds the icon by a name relative to its folder only.
  cp "$root/assets/leafwright.ico" "$windows_build/msi/"
  (cd "$windows_build/msi" && wixl -a x64 -D Version="$version" -D Win64=yes -D SourceDir=stage \
    -D Icon=leafwright.ico -o "$msi" "$root/packaging/leafwright.wxs" files.wxs)
  local tables=$windows_build/msi/tables
  mkdir -p "$tables"
  printf 'Environment\tName\tValue\tComponent_\r\ns72\tl255\tL255\ts72\r\n%b\r\n%b\r\n' \
    'Environment\tEnvironment' 'SystemPath\t=-*PATH\t[~];[INSTALLDIR]\tProgram' \
    >"$tables/Environment.idt"
  msiinfo export "$msi" CustomAction >"$tables/CustomAction.idt"
  printf 'SetInstallLocation\t51\tARPINSTALLLOCATION\t[INSTALLDIR]\t\r\n' >>"$tables/CustomAction.idt"
  msiinfo export "$msi" InstallExecuteSequence >"$tables/InstallExecuteSequence.idt"
  printf '%b\r\n' 'SetInstallLocation\t\t1001' 'RemoveEnvironmentStrings\t\t3300' \
    'WriteEnvironmentStrings\t\t5200' >>"$tables/InstallExecuteSequence.idt"
  # The upgrade's attributes are part of its key, so its row is written anew: 513 is 1 (the
  # features move over) and 512 (the maximum, this version, is included).
  msiinfo export "$msi" Upgrade |
    sed 's/\t1\t\tWIX_UPGRADE_DETECTED\r$/\t513\t\tWIX_UPGRADE_DETECTED\r/' >"$tables/Upgrade.idt"
  msibuild "$msi" -i "$tables/Environment.idt" -i "$tables/CustomAction.idt" \
    -i "$tables/InstallExecuteSequence.idt" -i "$tables/Upgrade.idt" \
    -q "UPDATE \`File\` SET \`Version\` = '$file_version' WHERE \`File\` = 'LeafwrightExe'"
  echo "$msi"
}
msi_package
tools/package_vsix.sh "$output"
