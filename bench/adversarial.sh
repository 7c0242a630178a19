#!/usr/bin/env bash
# Runs the sources that make a converter do the most work per input byte, each at size n and 8n,
# and prints t(8n)/t(n): about 8 where the work is linear. Where the output itself grows faster
# than the input (each section's navigation page lists every section; a definition used inside a
# definition), the output ratio o(8n)/o(n) is the yardstick and the row is marked "*".
# A benchmark, run by hand; not part of the tests.
#
#   bench/adversarial.sh
#   LEAFWRIGHT=path bench/adversarial.sh     measures that program instead of a Release build
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}

source "$root/tools/ensure_packages.sh"
ensure_packages cmake g++ make pkg-config libx11-dev libxft-dev libboost-dev

source "$root/bench/release_program.sh"
leafwright=$(release_program "$build")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A line of n copies of one byte.
repeated_bytes() { head -c "$2" /dev/zero | tr '\0' "$1"; echo; }
# n copies of one line (or of lines).
repeated_lines() { TEXT=$1 awk -v n="$2" 'BEGIN { for (i = 0; i < n; i++) print ENVIRON["TEXT"] }'; }
# n copies of a text, on one line.
repeated_text() {
  TEXT=$1 awk -v n="$2" 'BEGIN { for (i = 0; i < n; i++) printf "%s", ENVIRON["TEXT"]; print "" }'
}

# Each pattern writes help.txt (and what it needs) into the folder $1 for the size $2.
pattern_percent() { { echo "[p.html"; repeated_bytes % "$2"; } >"$1/help.txt"; }
pattern_at() { { echo "[p.html"; repeated_bytes @ "$2"; } >"$1/help.txt"; }
pattern_dollar() { { echo "[p.html"; repeated_bytes '$' "$2"; } >"$1/help.txt"; }
pattern_lead_bytes() { { echo "[p.html"; repeated_bytes '\202' "$2"; } >"$1/help.txt"; }
# Every page is a write of its file: n/2 writes of one name.
pattern_pages_of_one_name() { repeated_lines $'[a.html\ntext' "$2" >"$1/help.txt"; }
pattern_sub_items() { { echo "[p.html"; echo ":s Section"; repeated_lines "|t Title" "$2"; } >"$1/help.txt"; }
pattern_large_headings() { { echo "[p.html"; repeated_lines "\\t Title" "$2"; } >"$1/help.txt"; }
pattern_one_file_included() {
  { echo "[p.html"; repeated_lines "!include part.txt" "$2"; } >"$1/help.txt"
  repeated_lines "text %t% @d@ \$" 10 >"$1/part.txt"
}
pattern_sections() { { echo "[p.html"; repeated_lines ":s Section" "$2"; } >"$1/help.txt"; }
pattern_definitions_in_definitions() {
  {
    echo "!def e x"
    echo "!def d $(repeated_text @e@ "$2")"
    echo "[p.html"
    repeated_text @d@ "$2"
  } >"$1/help.txt"
}

# The best of three runs in seconds, and the bytes of the output files.
measure() {
  local folder=$1 best="" start end seconds
  for _ in 1 2 3; do
    rm -f "$folder"/*.html "$folder"/Index.lst
    start=$(date +%s%N)
    "$leafwright" --headless --no-viewer --quiet --codepage 932 --program-folder "$folder/" \
      help.txt >/dev/null
    end=$(date +%s%N)
    seconds=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }')
    if [[ -z $best ]] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$seconds
    fi
  done
  echo "$best $(cat "$folder"/*.html "$folder"/Index.lst | wc -c)"
}

printf '%-30s %8s %9s %9s %9s %9s\n' pattern n "t(n) s" "t(8n) s" "t ratio" "o ratio"
while read -r pattern n; do
  read -r small_time small_output < <(mkdir -p "$work/$pattern-1" &&
    "pattern_$pattern" "$work/$pattern-1" "$n" && measure "$work/$pattern-1")
  read -r large_time large_output < <(mkdir -p "$work/$pattern-8" &&
    "pattern_$pattern" "$work/$pattern-8" $((8 * n)) && measure "$work/$pattern-8")
  awk -v p="$pattern" -v n="$n" -v ts="$small_time" -v tl="$large_time" -v os="$small_output" \
    -v ol="$large_output" 'BEGIN {
      output = ol / os
      mark = output > 9 ? " *" : ""
      printf "%-30s %8d %9.3f %9.3f %9.1f %9.1f%s\n", p, n, ts, tl, tl / ts, output, mark
    }'
  rm -rf "$work/$pattern-1" "$work/$pattern-8"
done <<'EOF_PATTERNS'
percent 1000000
at 1000000
dollar 1000000
lead_bytes 1000000
pages_of_one_name 2000
sub_items 20000
large_headings 20000
one_file_included 20000
sections 300
definitions_in_definitions 300
EOF_PATTERNS
