#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each for a bounded time, SECONDS each (30 unless given). The corpus of each target grows in
# build/fuzz/corpus/<target> from one run to the next; a finding is written to
# build/fuzz/findings/ and fails its target. Ends with a line "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}

source tools/ensure_packages.sh
ensure_packages clang libclang-rt-dev cmake make pkg-config libx11-dev libxft-dev libboost-dev libxxhash-dev

build=build/fuzz
targets=(inline convert ini captions format lsp)
dictionaries=(markup markup ini captions format lsp)

CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEAFWRIGHT_FUZZ=ON \
  -DLEAFWRIGHT_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]/#/fuzz_}" >/dev/null
fuzz/make_seeds.sh "$build/seeds"
mkdir -p "$build/findings"

passed=0
failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  corpus=$build/corpus/$target
  log=$build/$target.log
  mkdir -p "$corpus" "fuzz/regressions/$target"
  status=0
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict="fuzz/${dictionaries[$i]}.dict" -artifact_prefix="$build/findings/$target-" \
    -print_final_stats=1 "$corpus" "$build/seeds/$target" "fuzz/regressions/$target" \
    >"$log" 2>&1 || status=$?
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  size=$(grep -oE 'corp: [0-9]+/[0-9]+[a-zA-Z]*' "$log" | tail -n 1 | cut -d' ' -f2)
  if ((status == 0)); then
    passed=$((passed + 1))
    echo "fuzz_$target: ${runs:-?} runs, ${speed:-?} runs/s, corpus ${size:-?} (inputs/bytes), no finding"
  else
    failed=$((failed + 1))
    echo "fuzz_$target: FINDING (status $status), see $log and $build/findings/"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -n 5 || true
  fi
done
echo "$passed passed, $failed failed"
