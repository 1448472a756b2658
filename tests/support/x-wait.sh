# Waits of the start-under-X checks, sourced by them (bash). Each returns as soon as
# its condition holds; the deadline only ends a wait that would otherwise hang, and is
# long enough for a loaded machine.
x_deadline_seconds=${X_DEADLINE_SECONDS:-90}

# wait_for_window TITLE PID: 0 once a window titled TITLE is mapped; 1 when PID ended
# first or the deadline passed.
wait_for_window() {
  local title=$1 pid=$2 until=$((SECONDS + x_deadline_seconds))
  while ((SECONDS < until)); do
    if xwininfo -name "$title" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# wait_for_exit PID: 0 once PID has ended; 1 when the deadline passed first.
wait_for_exit() {
  local pid=$1 until=$((SECONDS + x_deadline_seconds))
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < until)) || return 1
    sleep 0.1
  done
  return 0
}
