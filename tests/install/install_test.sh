#!/usr/bin/env bash
# Installs the built programs into a temporary DESTDIR with "cmake --install" and checks the
# installed copy as a desktop, a player and a packager would:
#   install_test.sh files    BUILD_DIR           what lands where; menu entries, metainfo, file type, icons, manuals
#   install_test.sh player   BUILD_DIR MAP       the installed game keeps its files in the player's folders
#   install_test.sh editor   BUILD_DIR MAP       the installed editor opens a map named on its command line
#   install_test.sh package  BUILD_DIR CPACK     cpack makes a .deb of them with their dependencies
set -euo pipefail
mode="$1"
build="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# Installs under the prefix /usr into $work/root, as a package build would.
install_into_root() {
  DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
  prefix="$work/root/usr"
}

# The width and height of a PNG, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

check_files() {
  install_into_root
  local expected=(
    bin/trivok bin/trivmaker
    share/trivok/intro.mid share/trivok/credits.mid share/trivok/gameover.mid share/trivok/bg.mid
    share/applications/trivok.desktop share/applications/trivmaker.desktop
    share/mime/packages/trivok.xml
    share/icons/hicolor/scalable/apps/trivok.svg share/icons/hicolor/scalable/apps/trivmaker.svg
    share/man/man6/trivok.6 share/man/man6/trivmaker.6
    share/doc/trivok/README.md share/doc/trivok/docs/headless.md
  )
  local f
  for f in "${expected[@]}"; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
  done
  [ -x "$prefix/bin/trivok" ] && [ -x "$prefix/bin/trivmaker" ] || fail "the programs are not executable"
  local size program
  for program in trivok trivmaker; do
    for size in 16 32 48 64 128 256; do
      f="$prefix/share/icons/hicolor/${size}x${size}/apps/$program.png"
      [ -f "$f" ] || fail "no $size pixel icon of $program"
      [ "$(png_size "$f")" = "${size}x${size}" ] || fail "$f is $(png_size "$f")"
    done
  done
  # Nothing beside the installed files that belongs to the build.
  [ "$(ls "$prefix/bin")" = "$(printf 'trivmaker\ntrivok')" ] || fail "bin holds $(ls "$prefix/bin" | tr '\n' ' ')"

  desktop-file-validate "$prefix/share/applications/trivok.desktop" "$prefix/share/applications/trivmaker.desktop"
  grep -qx 'MimeType=application/x-trivok-map;' "$prefix/share/applications/trivmaker.desktop" || fail "trivmaker is not offered for maps"
  local metainfo
  metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
  appstreamcli validate --no-net "$metainfo"
  grep -q '<release version="[0-9.]*"' "$metainfo" || fail "no release in the metainfo"

  # The file type definition builds a MIME database that knows maps.
  cp -r "$prefix/share/mime" "$work/mime"
  update-mime-database "$work/mime"
  [ -f "$work/mime/application/x-trivok-map.xml" ] || fail "the map type is not in the MIME database"
  grep -q 'application/x-trivok-map:\*\.map' "$work/mime/globs2" || fail "*.map does not name the map type"

  # The manuals render without a warning, and name every option the programs list in --help.
  for program in trivok trivmaker; do
    local page="$prefix/share/man/man6/$program.6"
    local warnings
    warnings=$(groff -ww -man -t -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $program.6: $warnings"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >"$work/$program.txt")
    [ -z "$warnings" ] || fail "man warns about $program.6: $warnings"
    grep -q "EXIT STATUS" "$work/$program.txt" || fail "$program.6 has no EXIT STATUS"
  done
  # Every option a program lists in --help has its paragraph in the manual.
  local help option
  for program in trivok trivmaker; do
    help=$(timeout 20 "$prefix/bin/$program" --help) || fail "$program --help failed"
    for option in $(echo "$help" | grep -oE -- '--([a-z][a-z-]*)?' | sort -u); do
      grep -qE -- "^ +$option( |$)" "$work/$program.txt" || fail "$program.6 does not explain $option"
    done
  done
  echo "installed files passed"
}

check_player() {
  local map="$3"
  install_into_root
  local home="$work/home" cwd="$work/cwd"
  mkdir -p "$home" "$cwd"
  # Walking left into the meadow's worm costs every life: the game ends and records its score.
  printf '2 tap F2\n3 press Left\n' >"$work/script.txt"
  (cd "$cwd" && env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" \
    "$prefix/bin/trivok" --headless --seed 1 --script "$work/script.txt" --frames 200 --trace "$work/t.jsonl" "$map")
  grep -q '"scene":3' "$work/t.jsonl" || fail "the game did not end"
  grep -q '"music":{"name":"gameover"' "$work/t.jsonl" || fail "the game-over song did not play"
  ! grep -q '"dialogs":\[{' "$work/t.jsonl" || fail "a dialog came up: $(grep -o '"dialogs":\[{[^]]*' "$work/t.jsonl" | head -1)"
  [ -f "$home/.config/trivok/lumo.ini" ] || fail "no settings in ~/.config/trivok"
  [ -f "$home/.local/share/trivok/table.mid" ] || fail "no highscores in ~/.local/share/trivok"
  [ "$(stat -c %a "$home/.config/trivok")" = 700 ] || fail "the settings folder is not private"
  [ "$(ls "$prefix/bin")" = "$(printf 'trivmaker\ntrivok')" ] || fail "files beside the program: $(ls "$prefix/bin" | tr '\n' ' ')"
  [ -z "$(ls -A "$cwd")" ] || fail "files in the current folder: $(ls -A "$cwd" | tr '\n' ' ')"

  # The base folders of the environment, and own maps from the data folder by the menu's "Play own maps".
  mkdir -p "$work/data/trivok"
  cp "$map" "$work/data/trivok/map1.map"
  printf '2 tap F1\n3 tap Down\n4 tap Down\n5 tap Return\n' >"$work/own.txt"
  (cd "$cwd" && HOME="$home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    "$prefix/bin/trivok" --headless --seed 1 --script "$work/own.txt" --frames 12 --trace "$work/own.jsonl")
  [ -f "$work/config/trivok/lumo.ini" ] || fail "no settings in \$XDG_CONFIG_HOME/trivok"
  tail -n 2 "$work/own.jsonl" | head -n 1 | grep -q '"scene":2,"level":1,"heartsLeft":3' || fail "map1.map of the data folder was not played"

  # A copy of the program beside its songs in a folder the user may write is portable: it keeps
  # its settings beside itself and the highscores in the current folder.
  mkdir -p "$work/portable"
  cp "$prefix/bin/trivok" "$prefix"/share/trivok/*.mid "$work/portable/"
  (cd "$cwd" && HOME="$home" "$work/portable/trivok" --headless --seed 1 --script "$work/script.txt" --frames 200 "$map")
  [ -f "$work/portable/lumo.ini" ] || fail "the portable copy keeps no settings beside itself"
  [ -f "$cwd/table.mid" ] || fail "the portable copy keeps no highscores in the current folder"
  echo "installed game passed"
}

check_editor() {
  local map="$3"
  install_into_root
  cp "$map" "$work/level.map"
  local before
  before=$(stat -c %i "$work/level.map")
  export QT_QPA_PLATFORM=xcb
  # The display drivers a real window loads keep memory until the process ends; that is theirs.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  timeout 60 "$prefix/bin/trivmaker" "$work/level.map" &
  local pid=$!
  local win
  win=$(timeout 30 xdotool search --sync --onlyvisible --name 'Trivmaker' | head -n 1)
  sleep 1
  # "Datei" > "Speichern": a map opened from a file is saved under its name without a dialog,
  # through a new file renamed over the old one. A busy machine may open the menu late: then the
  # keys went nowhere, and the menu is tried again with more time.
  local try i
  for try in 1 2 3; do
    xdotool mousemove --window "$win" 20 10 click 1
    sleep "$try"
    xdotool key Down Down Down Return
    for i in $(seq 1 25); do
      [ "$(stat -c %i "$work/level.map")" != "$before" ] && break 2
      sleep 0.2
    done
    xdotool key Escape Escape
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$(stat -c %i "$work/level.map")" != "$before" ] || fail "the map named on the command line was not opened"
  cmp "$map" "$work/level.map" || fail "the map saved again differs from the one opened"
  echo "installed editor passed"
}

check_package() {
  local cpack="$3"
  install_into_root
  # The package configuration of the build, filled from the tree just installed: cpack would
  # otherwise build the project again before installing it.
  (cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" \
    -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALLED_DIRECTORIES=$work/root;." >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack"; }
  local deb
  deb=$(ls "$work"/out/trivok_*.deb)
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  local need
  for need in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfreetype6 libfontconfig1 libpng16-16 libqt6widgets6 \
              libstdc++6 timgm6mb-soundfont zenity fonts-liberation; do
    echo "$depends" | grep -q "\b$need\b" || fail "the package does not depend on $need"
  done
  [ "$(dpkg-deb -f "$deb" Package)" = trivok ] || fail "the package is not called trivok"
  dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/contents"
  for need in ./usr/bin/trivok ./usr/bin/trivmaker ./usr/share/trivok/bg.mid ./usr/share/applications/trivok.desktop \
              ./usr/share/icons/hicolor/48x48/apps/trivok.png ./usr/share/man/man6/trivok.6; do
    grep -qx -- "$need" "$work/contents" || fail "the package holds no $need"
  done
  echo "package passed"
}

case "$mode" in
  files) check_files "$@" ;;
  player) check_player "$@" ;;
  editor) check_editor "$@" ;;
  package) check_package "$@" ;;
  *) fail "unknown check $mode" ;;
esac
