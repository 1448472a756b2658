#!/usr/bin/env bash
# Run under on-xvfb.sh: starts PROGRAM with its ARGS and waits until a window titled
# TITLE is on the screen. Exits 0 as soon as it shows, 1 when the program ends first
# or the deadline passes. The program is stopped before the script ends.
#   shows-window.sh TITLE PROGRAM [ARGS...]
set -uo pipefail
source "$(dirname "$0")/x-wait.sh"
title="$1"
shift
setpriv --pdeathsig TERM "$@" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
trap 'exit 143' TERM
if wait_for_window "$title" "$pid"; then
  exit 0
fi
echo "no window \"$title\"" >&2
exit 1
