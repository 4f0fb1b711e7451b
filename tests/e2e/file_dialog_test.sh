#!/usr/bin/env bash
# "Spielstand laden" and "Spielstand speichern" in a real window under a locale that is no UTF-8
# one: the list of saved games drawn in the game's window, newest first, loads the saved game
# chosen with Return; "Anderer Ordner …" at its end opens the desktop's file window (zenity, run
# under a UTF-8 locale) and is offered only where zenity is there; a new saved game is named by
# typing.
set -euo pipefail
trivok="$1"
pngcheck="$2"
xgrab="$3"
map="$4"
source "$(dirname "$0")/common.sh"
cp "$(dirname "$trivok")"/*.mid "$work"/
unset LC_ALL LC_CTYPE LC_MESSAGES
export LANG=C
# A game of its own folder lists the saved games of the current folder.
cd "$work"

# Two saved games, from headless runs that quit a level with "Ja" to saving: "kept" at level 1,
# and an older one elsewhere, for the file window.
printf '2 tap F2\n10 tap F1\n12 answer Yes\n12 file %s\n12 tap Up\n13 tap Return\n' "$work/kept" > "$work/save.txt"
"$trivok" --headless --home "$work" --script "$work/save.txt" --frames 20 "$map"
mkdir "$work/elsewhere"
printf '2 tap F2\n10 tap F1\n12 answer Yes\n12 file %s\n12 tap Up\n13 tap Return\n' "$work/elsewhere/far" > "$work/far.txt"
"$trivok" --headless --home "$work" --script "$work/far.txt" --frames 20 "$map"
[ "$(stat -c %s "$work/kept.sav")" = 40 ] && [ -f "$work/elsewhere/far.sav" ] || { echo "no saved games to load"; exit 1; }

# A zenity that behaves as the real one does with a title its locale cannot show: it refuses it
# and ends with status 255. Under a UTF-8 locale it "chooses" the other saved game.
mkdir "$work/bin" "$work/empty"
cat > "$work/bin/zenity" <<END
#!/bin/sh
[ "\$(/usr/bin/locale charmap)" = UTF-8 ] || exit 255
echo "$work/elsewhere/far.sav"
END
chmod +x "$work/bin/zenity"

timeout=$(command -v timeout)
start() {  # $1: PATH for the game; the rest: its options
  local path="$1"
  shift
  rm -f "$work/t.jsonl"
  PATH="$path" "$timeout" 60 "$trivok" --home "$work" --frames 2400 --trace "$work/t.jsonl" "$@" "$map" 2> "$work/stderr" &
  pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Trivok$' | head -n 1)
  sleep 1
  xdotool windowfocus --sync "$win"
}
wait_for() {  # a pattern of the trace
  until grep -q "$1" "$work/t.jsonl" 2> /dev/null; do sleep 0.2; done
  sleep 0.5
}
open_load_list() {
  xdotool key F1
  wait_for '"scene":4,'
  xdotool key Down
  sleep 0.3
  xdotool key Return
  sleep 1.5
}
loaded() {  # the path the list or the file window gave
  wait_for '"scene":2,'
  # Closed as a player would close it: the trace is whole then.
  xdotool key alt+F4
  wait "$pid"
  grep -q "\"kind\":\"file\",\"text\":\"$1\",\"answer\":\"OK\"" "$work/t.jsonl" ||
    { echo "the list gave no $1"; grep -o '"dialogs":\[[^]]*\]' "$work/t.jsonl" | grep -v '\[\]'; exit 1; }
}

# The list in the window, "kept" (the newest) chosen in red: Return loads it.
start "$work/bin:$PATH"
open_load_list
"$xgrab" "$win" "$work/list.png"
info=$("$pngcheck" "$work/list.png" 60,140 60,164 41,31)
echo "$info"
echo "$info" | grep -q '^60,140=#c80000$' || { echo "the newest saved game is not chosen in the list"; exit 1; }
echo "$info" | grep -q '^41,31=#c80000$' || { echo "no frame around the list"; exit 1; }
xdotool key Return
loaded "kept.sav"

# "Anderer Ordner …" is the last item where zenity is there, and opens it.
start "$work/bin:$PATH"
open_load_list
xdotool key End
sleep 0.3
xdotool key Return
loaded "$work/elsewhere/far.sav"

# Without zenity there is no such item: End stays on the last saved game.
start "$work/empty"
open_load_list
xdotool key End
sleep 0.3
xdotool key Return
loaded "kept.sav"

# Saving: quit from a level, "Ja", then a name typed for "Neuer Spielstand".
start "$work/empty"
xdotool key F2
wait_for '"scene":2,'
xdotool key F1
wait_for '"scene":4,'
xdotool key Up
sleep 0.3
xdotool key Return
sleep 1
xdotool key Return
sleep 1
xdotool type "Neu"
sleep 0.3
"$xgrab" "$win" "$work/name.png"
xdotool key Return
wait "$pid"
[ "$(stat -c %s "$work/Neu.sav")" = 40 ] || { echo "the new saved game was not written"; ls "$work"; exit 1; }
echo "file dialog test passed"
