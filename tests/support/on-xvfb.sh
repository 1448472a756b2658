#!/usr/bin/env bash
# Runs COMMAND on a virtual X server of its own and stops the server on every path:
# when the command ends, when this script fails or gets a signal, and when it is
# killed outright (the server and the command then get SIGTERM as their parent dies).
# The command sees DISPLAY, XAUTHORITY, XVFB_PID and QT_QPA_PLATFORM=xcb, whatever
# the caller's environment held. Exits with the command's status.
#   on-xvfb.sh COMMAND [ARGS...]
set -uo pipefail

# Long enough for a loaded machine; it only ends a wait that would otherwise hang.
deadline=$((SECONDS + ${X_DEADLINE_SECONDS:-90}))
. "$(dirname "${BASH_SOURCE[0]}")/with-server.sh"
work=$(mktemp -d)

# Only clients holding this cookie may connect.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q -f "$work/server" add :0 . "$cookie" 2>/dev/null
# The server picks a free display itself and says which once it accepts clients.
setpriv --pdeathsig TERM Xvfb -displayfd 3 -auth "$work/server" -screen 0 1280x1024x24 -nolisten tcp \
  3>"$work/display" 2>"$work/server.log" &
server=$!
display=""
until [ -n "$display" ]; do
  if ! kill -0 "$server" 2>/dev/null; then
    echo "on-xvfb: Xvfb did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
  fi
  if ((SECONDS >= deadline)); then
    echo "on-xvfb: Xvfb gave no display" >&2
    exit 1
  fi
  sleep 0.05
  read -r display <"$work/display" 2>/dev/null || display=""
done
xauth -q -f "$work/client" add ":$display" . "$cookie" 2>/dev/null

export DISPLAY=":$display" XAUTHORITY="$work/client" XVFB_PID="$server" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
run_command "$@"
