#!/usr/bin/env bash
# "Spielstand laden" in a real window under a locale that is no UTF-8 one: the file dialog opens
# under a UTF-8 locale and the chosen game is loaded; where no dialog can open at all, the player
# is told, which a cancel never does, and the game goes on.
set -euo pipefail
trivok="$1"
map="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
cp "$(dirname "$trivok")"/*.mid "$work"/
unset LC_ALL LC_CTYPE LC_MESSAGES
export LANG=C

# A saved game to load, from a headless run that quits a level with "Ja" to saving.
printf '2 tap F2\n10 tap F1\n12 answer Yes\n12 file %s\n12 tap Up\n13 tap Return\n' "$work/kept" > "$work/save.txt"
"$trivok" --headless --home "$work" --script "$work/save.txt" --frames 20 "$map"
[ "$(stat -c %s "$work/kept.sav")" = 40 ] || { echo "no saved game to load"; exit 1; }

# A zenity that behaves as the real one does with a title its locale cannot show: it refuses it
# and ends with status 255. Under a UTF-8 locale it "chooses" the saved game.
mkdir "$work/bin" "$work/empty"
cat > "$work/bin/zenity" <<END
#!/bin/sh
[ "\$(/usr/bin/locale charmap)" = UTF-8 ] || exit 255
echo "$work/kept.sav"
END
chmod +x "$work/bin/zenity"

timeout=$(command -v timeout)
load_from_menu() {  # $1: PATH for the game; the rest: its options
  local path="$1"
  shift
  PATH="$path" "$timeout" 60 "$trivok" --home "$work" --frames 120 "$@" "$map" 2> "$work/stderr" &
  local pid=$!
  local win
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Trivok$' | head -n 1)
  sleep 1
  xdotool windowfocus --sync "$win" key F1
  sleep 0.5
  xdotool key Down
  sleep 0.2
  xdotool key Return
  # A message in the game's window waits for its answer.
  sleep 1.5
  xdotool key Return
  wait "$pid"
}

load_from_menu "$work/bin:$PATH" --trace "$work/loaded.jsonl"
grep -q "\"kind\":\"file\",\"text\":\"$work/kept.sav\",\"answer\":\"OK\"" "$work/loaded.jsonl" ||
  { echo "the dialog gave no file"; grep -o '"dialogs":\[[^]]*\]' "$work/loaded.jsonl" | grep -v '\[\]'; exit 1; }
tail -n 2 "$work/loaded.jsonl" | head -n 1 | grep -q '"scene":2,' || { echo "the saved game was not loaded"; exit 1; }

# No zenity at all: the player is told, and the game goes on to the end of its frames.
load_from_menu "$work/empty" --trace "$work/failed.jsonl"
grep -q '"kind":"file","text":"","answer":"Failed"' "$work/failed.jsonl" || { echo "no failed dialog in the trace"; exit 1; }
grep -q 'Der Dateidialog konnte nicht geöffnet werden' "$work/failed.jsonl" || { echo "the player was not told"; exit 1; }
tail -n 2 "$work/failed.jsonl" | head -n 1 | grep -q '"frame":120,' || { echo "the game did not go on"; exit 1; }
echo "file dialog test passed"
