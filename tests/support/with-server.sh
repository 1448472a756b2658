# Sourced by the scripts that run a command beside a server of their own (on-xvfb.sh,
# print-queue.sh). They set `server` (its process) and `work` (a temporary folder);
# the server and the command are stopped and the folder removed on every path: when
# the command ends, when the script fails or gets a signal.

work=""
server=""
command_pid=""

stop() {
  local pid=$1
  kill -TERM "$pid" 2>/dev/null || return 0
  local until=$((SECONDS + 30))
  while kill -0 "$pid" 2>/dev/null && ((SECONDS < until)); do sleep 0.05; done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
cleanup() {
  [ -n "$command_pid" ] && stop "$command_pid"
  [ -n "$server" ] && stop "$server"
  [ -n "$work" ] && rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs COMMAND [ARGS...] (killed when the script dies) and exits with its status.
run_command() {
  setpriv --pdeathsig TERM "$@" &
  command_pid=$!
  wait "$command_pid"
  local status=$?
  command_pid=""
  exit $status
}
