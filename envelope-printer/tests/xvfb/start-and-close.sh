#!/usr/bin/env bash
# Run under tests/support/on-xvfb.sh: starts Posterra from a folder of its own, takes
# a screenshot, closes the window as a window manager would, and checks that the
# settings were written at close.
#   start-and-close.sh POSTERRA XCLOSE [SCREENSHOT]
set -euo pipefail
source "$(dirname "$0")/../../../tests/support/x-wait.sh"
program="$1"; xclose="$2"; shot="${3:-}"
folder="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$folder"' EXIT
trap 'exit 143' TERM
cp "$program" "$folder/Posterra"
setpriv --pdeathsig TERM "$folder/Posterra" &
pid=$!
title="Printing Envelope Addresses"
# Past the one-second splash the main window is there.
wait_for_window "$title" "$pid" || { echo "no main window"; exit 1; }
if [ -n "$shot" ] && command -v import >/dev/null; then import -window root "$shot"; fi
"$xclose" "$title"
wait_for_exit "$pid" || { echo "still running after close"; exit 1; }
wait "$pid"
pid=""
ini="$folder/Halvorn.ini"
[ -f "$ini" ] || { echo "no Halvorn.ini written"; exit 1; }
for line in "[Envelope Printer Settings]" "Feed Type=1" "Envelope Size=2" "Envelope Font Name=Arial" \
            "Envelope Font Size=10" "Envelope Font Style=1"; do
  grep -qxF "$line"$'\r' "$ini" || { echo "missing: $line"; cat -A "$ini"; exit 1; }
done
echo "Posterra started, closed and wrote its settings"
