#!/usr/bin/env bash
# Starts the editor in a real X window on a screen with room below it but not beside it, opens the
# map check (F7) and a test game (F9), and reads where their windows went: below the editor, off
# the drawing area, whose clicks they would otherwise take.
set -euo pipefail
trivmaker="$1"
export QT_QPA_PLATFORM=xcb
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

timeout 90 "$trivmaker" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
editor=$(timeout 30 xdotool search --sync --onlyvisible --name 'Trivmaker' | head -n 1)

top_of() {  # the y of a window's top-left corner on the screen
  xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left Y: *//p'
}
below_editor() {  # $1: what, $2: window id
  local y
  y=$(top_of "$2")
  echo "$1 at y $y"
  [ "$y" -ge 640 ] || { echo "$1 lies over the drawing area"; xwininfo -id "$2"; exit 1; }
}

xdotool windowfocus --sync "$editor" key F7
check=$(timeout 30 xdotool search --sync --onlyvisible --name 'Kartenprüfung' | head -n 1)
sleep 0.5
below_editor "the map check" "$check"

xdotool windowfocus --sync "$editor" key F9
game=$(timeout 30 xdotool search --sync --onlyvisible --name '^Trivok$' | head -n 1)
sleep 0.5
below_editor "the test game" "$game"

# Closing the editor ends the test game.
xdotool windowfocus --sync "$editor" key ctrl+q
wait "$pid"
trap 'rm -rf "$work"' EXIT
echo "beside test passed"
