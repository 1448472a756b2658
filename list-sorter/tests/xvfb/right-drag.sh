#!/usr/bin/env bash
# Run under tests/support/on-xvfb.sh: starts Rankelo beside a real window manager,
# drags the window by its container with the right button, and checks that the drag
# ends with that button: the window stands where the drag left it and the keyboard
# reaches the program again (its Exit shortcut ends it).
# Regression: the right button's press was handed on as a left one, which asked the
# window manager for a move that ends only when the left button is released; the
# window then stuck to the mouse and every key went to the window manager.
#   right-drag.sh RANKELO
# Exits 77 (skipped) where openbox or xdotool is missing.
set -euo pipefail
source "$(dirname "$0")/../../../tests/support/x-wait.sh"
program="$1"
for tool in openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/install-deps)"; exit 77; }
done
folder="$(mktemp -d)"
pid=""
wm=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$wm" ] && kill "$wm" 2>/dev/null; rm -rf "$folder"' EXIT
trap 'exit 143' TERM

# wait_until COMMAND...: 0 once COMMAND succeeds; 1 at the deadline.
wait_until() {
  local until=$((SECONDS + x_deadline_seconds))
  until "$@"; do
    ((SECONDS < until)) || return 1
    sleep 0.1
  done
}

HOME="$folder" setpriv --pdeathsig TERM openbox >"$folder/openbox.log" 2>&1 &
wm=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until wm_running || { echo "the window manager did not start"; cat "$folder/openbox.log"; exit 1; }

cp "$program" "$folder/Rankelo"
setpriv --pdeathsig TERM "$folder/Rankelo" &
pid=$!
title="The Rankelo"
wait_for_window "$title" "$pid" || { echo "no main window"; exit 1; }
managed() { xprop -name "$title" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
wait_until managed || { echo "the window manager did not take the window"; exit 1; }
window=$(xdotool search --name "^$title\$" | head -n 1)
xdotool windowactivate --sync "$window"

# The window's place on the screen: "X Y".
place() { xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'; }
read -r x y < <(place)
# The container's free area, left of the list box (the container starts under the
# 45-pixel header; the list box 23 pixels in).
px=$((x + 10)); py=$((y + 45 + 200))
xdotool mousemove --sync "$px" "$py" mousedown 3
xdotool mousemove --sync $((px + 30)) $((py + 20))
xdotool mousemove --sync $((px + 60)) $((py + 40)) mouseup 3
moved() { [ "$(place)" = "$((x + 60)) $((y + 40))" ]; }
wait_until moved || { echo "the window did not follow the drag: at $(place), expected $((x + 60)) $((y + 40))"; exit 1; }

# The button is up: the mouse moves on alone, and the keys go to the program.
xdotool mousemove --sync $((px + 200)) $((py + 150))
xdotool key alt+e
wait_for_exit "$pid" || { echo "the keyboard did not reach the program after the drag (window at $(place))"; exit 1; }
wait "$pid" || true
pid=""
echo "the right-button drag moved the window and ended with the button"
