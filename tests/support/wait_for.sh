# Sourced by the end-to-end scripts; the script defines `fail MESSAGE`.

# Polls a command until it succeeds: wait_for SECONDS WHAT COMMAND... Every wait is bounded.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
    sleep 0.05
  done
}
