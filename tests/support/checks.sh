# Checks of the test scripts, one line each: `check NAME COMMAND...` runs the command and counts it
# as passed or failed; `summary` prints the line that test.sh adds up and fails when a check did.
passed=0
failed=0

check() {
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok   $name"
  else
    failed=$((failed + 1))
    echo "FAIL $name"
  fi
}

summary() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
