#!/usr/bin/env bash
# Starts Posterra on the current display from a folder of its own, takes a
# screenshot, closes the window as a window manager would, and checks that the
# settings were written at close. Run under xvfb-run.
set -euo pipefail
program="$1"; xclose="$2"; shot="${3:-}"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/Posterra"
"$folder/Posterra" &
pid=$!
title="Printing Envelope Addresses"
for _ in $(seq 1 100); do
  # Past the one-second splash the main window is there.
  if xwininfo -name "$title" >/dev/null 2>&1; then break; fi
  sleep 0.1
done
xwininfo -name "$title" >/dev/null || { echo "no main window"; kill "$pid"; exit 1; }
sleep 0.5
if [ -n "$shot" ] && command -v import >/dev/null; then import -window root "$shot"; fi
"$xclose" "$title"
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "still running after close"; kill "$pid"; exit 1; fi
wait "$pid"
ini="$folder/Halvorn.ini"
[ -f "$ini" ] || { echo "no Halvorn.ini written"; exit 1; }
for line in "[Envelope Printer Settings]" "Feed Type=1" "Envelope Size=2" "Envelope Font Name=Arial" \
            "Envelope Font Size=10" "Envelope Font Style=1"; do
  grep -qxF "$line"$'\r' "$ini" || { echo "missing: $line"; cat -A "$ini"; exit 1; }
done
echo "Posterra started, closed and wrote its settings"
