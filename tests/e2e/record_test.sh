#!/usr/bin/env bash
# Records a windowed run driven with xdotool, plays the recording back headless and in a window,
# and checks that all three give the same trace; then checks that a window opened at zoom 2 shows
# the frame with every pixel doubled.
set -euo pipefail
trivok="$1"
pngcheck="$2"
map="$3"
source "$(dirname "$0")/common.sh"
cp "$(dirname "$trivok")"/*.mid "$work"/

timeout 60 "$trivok" --home "$work" --record "$work/run.txt" --trace "$work/window.jsonl" --frames 140 "$map" &
pid=$!
win=$(xdotool search --sync --onlyvisible --name '^Trivok$' | head -n 1)
sleep 1
xdotool windowfocus --sync "$win" key F2
sleep 2
xdotool keydown Left; sleep 0.6; xdotool keyup Left
xdotool key Up
sleep 0.4
xdotool key F1; sleep 0.3; xdotool key Down; xdotool type "x"; xdotool key Escape
wait "$pid"

grep -q '^seed ' "$work/run.txt" || { echo "the recording has no seed"; cat "$work/run.txt"; exit 1; }
grep -q ' press Left$' "$work/run.txt" || { echo "the recording has no keys"; cat "$work/run.txt"; exit 1; }
[ "$(wc -l < "$work/window.jsonl")" = 141 ] || { echo "the window ran $(wc -l < "$work/window.jsonl") lines"; exit 1; }

"$trivok" --headless --home "$work" --replay "$work/run.txt" --trace "$work/headless.jsonl"
cmp "$work/window.jsonl" "$work/headless.jsonl" || { echo "the headless replay differs"; diff "$work/window.jsonl" "$work/headless.jsonl" | head -5; exit 1; }
timeout 60 "$trivok" --home "$work" --replay "$work/run.txt" --trace "$work/replay.jsonl"
cmp "$work/window.jsonl" "$work/replay.jsonl" || { echo "the windowed replay differs"; exit 1; }

# Zoom 2: a 1600 x 1200 window whose picture is the headless frame doubled pixel for pixel.
timeout 60 "$trivok" --home "$work" --seed 3 --zoom 2 --frames 25 --screenshot 20:"$work/big.png" "$map"
"$trivok" --headless --home "$work" --seed 3 --frames 25 --screenshot 20:"$work/small.png" "$map"
"$pngcheck" --scaled 2 "$work/big.png" "$work/small.png" || { echo "zoom 2 is not the frame doubled"; exit 1; }
echo "record test passed"
