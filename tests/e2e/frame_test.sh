#!/usr/bin/env bash
# The window under a window manager that puts a frame around it (a stand-in that reports a
# 22-pixel title bar and 2-pixel borders): --zoom 2 on a screen that holds 1600 x 1200 but not the
# frame around it opens at zoom 1; the window shows the game's icon; --position places it; and a
# screenshot that cannot be written is reported by a window and a replay alike.
set -euo pipefail
trivok="$1"
pngcheck="$2"
framewm="$3"
map="$4"
source "$(dirname "$0")/common.sh"
wm=""
trap '[ -n "$wm" ] && kill "$wm" 2>/dev/null; rm -rf "$work"' EXIT
cp "$(dirname "$trivok")"/*.mid "$work"/

"$framewm" 2 2 20 2 > "$work/wm.out" &
wm=$!
for _ in $(seq 50); do grep -q ready "$work/wm.out" && break; sleep 0.1; done
grep -q ready "$work/wm.out" || { echo "the stand-in window manager did not start"; exit 1; }

timeout 60 "$trivok" --home "$work" --seed 3 --zoom 2 --frames 40 --screenshot 20:"$work/zoom.png" "$map" &
pid=$!
win=$(xdotool search --sync --onlyvisible --name '^Trivok$' | head -n 1)
icon=$(xprop -id "$win" _NET_WM_ICON | head -c 200)
wait "$pid"
size=$("$pngcheck" "$work/zoom.png" | head -n 1)
[ "$size" = 800x600 ] || { echo "--zoom 2 with a frame that does not fit gave $size"; exit 1; }
[[ $icon == *"Icon (64 x 64)"* ]] || { echo "the window has no icon: $icon"; exit 1; }

timeout 60 "$trivok" --home "$work" --position 120,70 --frames 40 "$map" &
pid=$!
win=$(xdotool search --sync --onlyvisible --name '^Trivok$' | head -n 1)
sleep 0.5
at=$(xwininfo -id "$win" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd,)
wait "$pid"
[ "$at" = 120,70 ] || { echo "--position 120,70 put the window at $at"; exit 1; }

# A screenshot into a folder that does not exist: status 1 and a message, window and replay alike.
echo "3 tap F1" > "$work/run.txt"
for mode in "" "--replay $work/run.txt"; do
  set +e
  # shellcheck disable=SC2086
  said=$(timeout 60 "$trivok" --home "$work" $mode --frames 5 --screenshot 2:"$work/none/shot.png" "$map" 2>&1)
  status=$?
  set -e
  [ "$status" = 1 ] && echo "$said" | grep -q "cannot write the screenshot $work/none/shot.png" ||
    { echo "${mode:-window}: status $status, said: $said"; exit 1; }
done
echo "frame test passed"
