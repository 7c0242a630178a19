# Prints the program the benchmarks measure: $LEAFWRIGHT when set, or else a Release build of this
# tree made in the folder $1 (the build log is shown only when the build fails).
release_program() {
  if [ -n "${LEAFWRIGHT:-}" ]; then
    realpath "$LEAFWRIGHT"
    return
  fi
  local build=$1 root build_log
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  build_log=$(mktemp)
  if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLEAFWRIGHT_TESTS=OFF &&
    cmake --build "$build" --target leafwright -j 2; } >"$build_log" 2>&1; then
    cat "$build_log" >&2
    rm -f "$build_log"
    return 1
  fi
  rm -f "$build_log"
  echo "$build/leafwright"
}
