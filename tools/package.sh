#!/usr/bin/env bash
# Builds the Debian package, the Windows zip and the VS Code extension into out/packages/ (or the
# folder given): leafwright_VERSION_amd64.deb, leafwright-VERSION-win64.zip and
# leafwright-VERSION.vsix (tools/package_vsix.sh).
# Release builds in build/package-linux and build/package-windows; LEAFWRIGHT_LINUX_BUILD and
# LEAFWRIGHT_WINDOWS_BUILD name build folders to use instead, which are built but never
# reconfigured when they exist, but for the Linux program that converts the Windows build's guide. Installs what a fresh Debian machine lacks when run as root.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
root=$PWD

source tools/ensure_packages.sh
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev nlohmann-json3-dev libcpp-httplib-dev scdoc dpkg-dev file \
  g++-mingw-w64-x86-64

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
configure_once "$linux_build"
package "$linux_build" leafwright manual_page changelog guide
configure_once "$windows_build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
# The Windows program cannot run here: the Linux one converts the guide that the zip holds.
cmake -S . -B "$windows_build" -DLEAFWRIGHT_GUIDE_CONVERTER="$linux_build/leafwright" >/dev/null
package "$windows_build" leafwright guide
tools/package_vsix.sh "$output"
