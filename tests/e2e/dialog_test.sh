#!/usr/bin/env bash
# The game's own question in its window, under a locale that is no UTF-8 one and with no window
# manager: quitting from a level asks "Spielstand Speichern?" in a box drawn over the dimmed
# picture, with "Ja" chosen. Windowed, the first letter of "Nein" answers it; in full screen a
# click on "Nein", where the scaled picture shows it, does. Either way the game ends unsaved.
set -euo pipefail
trivok="$1"
pngcheck="$2"
xgrab="$3"
map="$4"
source "$(dirname "$0")/common.sh"
cp "$(dirname "$trivok")"/*.mid "$work"/
unset LC_ALL LC_CTYPE LC_MESSAGES
export LANG=C

# Starts the game, quits from a level through the menu and leaves the question open; $win is the
# game's window then. The steps wait for the frames they need: a level's build takes a while in a
# sanitizer build.
ask() {  # the game's options
  timeout 60 "$trivok" --home "$work" --frames 1200 --trace "$work/t.jsonl" "$@" "$map" 2> "$work/stderr" &
  pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Trivok$' | head -n 1)
  sleep 1
  xdotool windowfocus --sync "$win" key F2
  until grep -q '"scene":2,' "$work/t.jsonl" 2> /dev/null; do sleep 0.2; done
  sleep 0.5
  xdotool key F1
  until grep -q '"scene":4,' "$work/t.jsonl"; do sleep 0.2; done
  sleep 0.5
  xdotool key Up
  sleep 0.5
  xdotool key Return
  sleep 1.5
}
answered_no() {
  wait "$pid"
  grep -q '"dialogs":\[{"kind":"message","text":"Spielstand Speichern?","answer":"No"}\]' "$work/t.jsonl" ||
    { echo "the question was not answered No"; grep -o '"dialogs":\[[^]]*\]' "$work/t.jsonl" | grep -v '\[\]'; exit 1; }
  [ "$(grep -c '"frame":' "$work/t.jsonl")" -lt 1200 ] || { echo "the game did not end"; exit 1; }
  [ -z "$(ls "$work"/*.sav 2> /dev/null)" ] || { echo "a game was saved"; exit 1; }
}

ask --record "$work/run.txt"
"$xgrab" "$win" "$work/window.png"
# The picture at 1x: "Ja" red in the middle of the box, the box's frame red, the picture around
# it dimmed (the menu's white items grey).
info=$("$pngcheck" "$work/window.png" 330,325 276,300 340,372 470,325)
echo "$info"
echo "$info" | grep -q '^800x600$' || { echo "the window is not 800 x 600"; exit 1; }
echo "$info" | grep -q '^330,325=#c80000$' || { echo "no chosen button \"Ja\" in the window"; exit 1; }
echo "$info" | grep -q '^276,300=#c80000$' || { echo "no frame around the question"; exit 1; }
echo "$info" | grep -q '^470,325=#303040$' || { echo "no button \"Nein\" beside it"; exit 1; }
xdotool key n
answered_no
grep -q '^[0-9]* answer No$' "$work/run.txt" || { echo "the recording lacks the answer"; cat "$work/run.txt"; exit 1; }

rm -f "$work/t.jsonl"
ask --fullscreen
"$xgrab" "$win" "$work/full.png"
# 1024 x 768 is 4:3: the picture fills it at 1.28 times.
"$pngcheck" "$work/full.png" 422,416 | grep -q '^422,416=#c80000$' || { echo "no question in full screen"; exit 1; }
xdotool mousemove --window "$win" 580 416 click 1
answered_no
echo "dialog test passed"
