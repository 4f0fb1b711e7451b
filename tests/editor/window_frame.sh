#!/usr/bin/env bash
# Starts the editor in a real X window (under xvfb-run) and reads what the window tells a window
# manager: its position is that of the frame, so the title bar lands on the screen, at the top-left
# corner; the client area keeps its size.
set -euo pipefail
trivmaker="$1"
export QT_QPA_PLATFORM=xcb
# The display drivers a real window loads keep memory until the process ends; that is theirs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

timeout 60 "$trivmaker" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
win=$(timeout 30 xdotool search --sync --onlyvisible --name 'Trivmaker' | head -n 1)
hints=$(xprop -id "$win" WM_NORMAL_HINTS)
echo "$hints"
# North-west gravity: the window manager puts the frame's corner where the window asks; with
# static gravity it puts the client area there and the title bar above the screen.
echo "$hints" | grep -q "window gravity: NorthWest" || { echo "the window places its client area, not its frame"; exit 1; }
echo "$hints" | grep -q "specified location: 0, 0" || { echo "the window is not at the screen's corner"; exit 1; }
size=$(xwininfo -id "$win" | sed -n 's/^ *Width: \([0-9]*\)$/\1/p; s/^ *Height: \([0-9]*\)$/\1/p' | paste -sd x)
[ "$size" = "1028x646" ] || { echo "client area is $size"; exit 1; }
echo "window frame test passed"
