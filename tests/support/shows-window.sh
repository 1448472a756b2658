#!/bin/sh
# Run under xvfb-run: starts PROGRAM with its ARGS and waits until a window titled
# TITLE is on the screen. Exits 0 when it showed, 1 when it did not within 20 s.
#   shows-window.sh TITLE PROGRAM [ARGS...]
title="$1"
shift
"$@" &
pid=$!
tries=0
status=1
while [ $tries -lt 200 ]; do
  if xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\""; then
    status=0
    break
  fi
  tries=$((tries + 1))
  sleep 0.1
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
