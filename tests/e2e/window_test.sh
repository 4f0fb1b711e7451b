#!/usr/bin/env bash
# Starts the game in a real window, presses F1 and F2 with xdotool and checks the trace and a
# screenshot of what the window showed.
set -euo pipefail
trivok="$1"
pngcheck="$2"
map="$3"
source "$(dirname "$0")/common.sh"
# The program's folder holds the songs; without them a new game would stop at a warning box.
cp "$(dirname "$trivok")"/*.mid "$work"/

timeout 60 "$trivok" --home "$work" --frames 200 --trace "$work/t.jsonl" --screenshot 20:"$work/title.png" "$map" &
pid=$!
win=$(xdotool search --sync --onlyvisible --name '^Trivok$' | head -n 1)
sleep 2
xdotool windowfocus --sync "$win" key F1
sleep 1
xdotool windowfocus --sync "$win" key F2
wait "$pid"

scene_after() {  # the scene of the last trace line that has a sound $1
  grep "\"sounds\":\[[^]]*\"$1\"" "$work/t.jsonl" | tail -n 1 | sed 's/.*"scene":\([0-9]\).*/\1/'
}
[ "$(scene_after menu)" = "4" ] || { echo "F1 did not open the menu"; cat "$work/t.jsonl" | head -3; exit 1; }
[ "$(scene_after Steam1)" = "2" ] || { echo "F2 did not start a game"; exit 1; }
grep -q '"end":true' "$work/t.jsonl" || { echo "no closing trace line"; exit 1; }

info=$("$pngcheck" "$work/title.png" 400,100)
echo "$info"
echo "$info" | grep -q '^800x600$' || { echo "screenshot is not 800 x 600"; exit 1; }
lit=$(echo "$info" | sed -n 's/^lit=//p')
[ "$lit" -gt 5000 ] || { echo "the title screen shows nothing"; exit 1; }
# Without a display the game says so on standard error and ends with status 1, and leaves the
# settings it never showed alone.
printf '[Main]\r\nVollbild=1\r\n' > "$work/lumo.ini"
cp "$work/lumo.ini" "$work/lumo.before"
set +e
nodisplay=$(env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8 timeout 20 "$trivok" --home "$work" 2>&1)
status=$?
set -e
[ "$status" = "1" ] || { echo "without a display the exit status was $status"; exit 1; }
echo "$nodisplay" | grep -q "Direct Draw could not be initialized!" || { echo "no message without a display"; exit 1; }
cmp -s "$work/lumo.ini" "$work/lumo.before" || { echo "a start without a display rewrote lumo.ini"; exit 1; }
# The command line's habits: -h and -v answer without a window, any other word that starts with
# '-' is refused with the usage, and "--" lets a map named like an option through.
"$trivok" -h | grep -q '^Usage: trivok' || { echo "-h printed no usage"; exit 1; }
"$trivok" -v | grep -q '^trivok [0-9]' || { echo "-v printed no version"; exit 1; }
set +e
refused=$("$trivok" -x 2>&1 >/dev/null)
status=$?
set -e
[ "$status" = 2 ] && echo "$refused" | grep -q "unknown option '-x'" && echo "$refused" | grep -q '^Usage: trivok' ||
  { echo "-x gave status $status: $refused"; exit 1; }
echo "window test passed"
