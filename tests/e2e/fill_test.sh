#!/usr/bin/env bash
# Full screen on a 1920 x 1080 display without a window manager: the level fills the screen's
# height at 4:3 (1440 x 1080 from x 240), or with whole zooms only stands at 1x in the middle.
set -euo pipefail
trivok="$1"
pngcheck="$2"
source "$(dirname "$0")/common.sh"
printf 'seed 1\nsetting [Main] Musik="0"\nsetting [Main] Vollbild="1"\n1 press F2\n2 release F2\n50 close\n' > "$work/level.txt"

timeout 60 "$trivok" --home "$work" --replay "$work/level.txt" --screenshot 45:"$work/fill.png"
info=$("$pngcheck" "$work/fill.png" 238,540 241,540 1678,540 1681,540 960,2 960,1077)
echo "$info"
echo "$info" | grep -q '^1920x1080$' || { echo "full screen is not the screen's size"; exit 1; }
black() { echo "$info" | grep -q "^$1=#000000$"; }
black 238,540 && black 1681,540 || { echo "no borders beside the picture"; exit 1; }
! black 241,540 && ! black 1678,540 && ! black 960,2 && ! black 960,1077 || { echo "the picture does not fill 1440 x 1080"; exit 1; }

timeout 60 "$trivok" --scale integer --home "$work" --replay "$work/level.txt" --screenshot 45:"$work/integer.png"
info=$("$pngcheck" "$work/integer.png" 558,540 561,540 960,238 960,242)
echo "$info"
black 558,540 && black 960,238 || { echo "whole zooms: no borders around 800 x 600"; exit 1; }
! black 561,540 && ! black 960,242 || { echo "whole zooms: the picture is not at 1x in the middle"; exit 1; }
echo "fill test passed"
