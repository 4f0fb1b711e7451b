#!/usr/bin/env bash
# Plays a walk to the left in a real window and reads the log of the pictures the window showed:
# with smooth motion the player's drawn x moves a fraction of a step from picture to picture, at
# several pictures a step; without it, one picture a step, each a whole step on.
set -euo pipefail
trivok="$1"
source "$(dirname "$0")/common.sh"
printf 'seed 1\nsetting [Main] Musik="0"\n1 press F2\n2 release F2\n40 press Left\n50 release Left\n55 close\n' > "$work/walk.txt"

# Per log line: milliseconds, frame, fraction of the step, player 1's drawn x. The walk is steady
# from frame 40 until he meets a wall in frame 48.
summary() {
  awk '$2 >= 41 && $2 <= 47 {
         n++; if ($3 > 0 && $3 < 1) between++
         if (seen) { dx = lastx - $4; if (dx > 0.5) { moves++; if (dx < 12) small++; else whole++ } }
         lastx = $4; seen = 1; frames[$2] = 1
       }
       END { for (f in frames) steps++; printf "pictures=%d steps=%d between=%d moves=%d small=%d whole=%d\n", n, steps, between, moves, small, whole }' "$1"
}
field() { echo "$1" | sed -n "s/.*$2=\([0-9]*\).*/\1/p"; }

timeout 60 "$trivok" --home "$work" --replay "$work/walk.txt" --present-log "$work/smooth.log"
on=$(summary "$work/smooth.log")
echo "smooth: $on"
[ "$(field "$on" pictures)" -ge $(( 2 * $(field "$on" steps) )) ] || { echo "fewer than two pictures a step"; exit 1; }
[ "$(field "$on" between)" -ge $(( $(field "$on" pictures) / 2 )) ] || { echo "few pictures between the steps"; exit 1; }
[ "$(field "$on" small)" -ge $(( $(field "$on" moves) * 9 / 10 )) ] || { echo "the player still hops whole steps"; exit 1; }

timeout 60 "$trivok" --no-smooth --home "$work" --replay "$work/walk.txt" --present-log "$work/steps.log"
off=$(summary "$work/steps.log")
echo "steps: $off"
[ "$(field "$off" pictures)" = "$(field "$off" steps)" ] || { echo "not one picture a step"; exit 1; }
[ "$(field "$off" between)" = 0 ] || { echo "pictures between the steps with smooth motion off"; exit 1; }
[ "$(field "$off" small)" = 0 ] && [ "$(field "$off" whole)" -ge 5 ] || { echo "the player does not move in whole steps"; exit 1; }
echo "smooth motion test passed"
