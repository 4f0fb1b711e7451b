#!/usr/bin/env bash
# Installs the built programs into a temporary DESTDIR with "cmake --install" and checks the
# installed copy as a desktop, a player and a packager would:
#   install_test.sh files    BUILD_DIR           what lands where; menu entries, metainfo, file type, icons, manuals
#   install_test.sh player   BUILD_DIR MAP       the installed game keeps its files in the player's folders
#   install_test.sh editor   BUILD_DIR MAP       the installed editor opens a map named on its command line
#   install_test.sh home     BUILD_DIR MAP       an install into ~/.local and its removal leave the player's files be
#   install_test.sh package  BUILD_DIR CPACK     cpack makes the two packages, which lintian passes
set -euo pipefail
mode="$1"
build="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# Installs under the prefix /usr into $work/root, as a package build would; the build forgets
# that install again at the end.
install_into_root() {
  DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
  prefix="$work/root/usr"
  trap '"$build/uninstall.sh" "$work/root/usr" >/dev/null || true; rm -rf "$work"' EXIT
}

# The width and height of a PNG, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

check_files() {
  install_into_root
  local expected=(
    games/trivok games/trivmaker
    share/games/trivok/intro.mid share/games/trivok/credits.mid share/games/trivok/gameover.mid share/games/trivok/bg.mid
    share/applications/trivok.desktop share/applications/trivmaker.desktop
    share/mime/packages/trivok.xml
    share/icons/hicolor/scalable/apps/trivok.svg share/icons/hicolor/scalable/apps/trivmaker.svg
    share/man/man6/trivok.6.gz share/man/man6/trivmaker.6.gz
    share/doc/trivok/README.md share/doc/trivok/docs/headless.md
    share/doc/trivok/copyright share/doc/trivmaker/copyright
    share/doc/trivok/changelog.gz share/doc/trivmaker/changelog.gz
  )
  local f
  for f in "${expected[@]}"; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
  done
  [ -x "$prefix/games/trivok" ] && [ -x "$prefix/games/trivmaker" ] || fail "the programs are not executable"
  local size program
  for program in trivok trivmaker; do
    for size in 16 32 48 64 128 256; do
      f="$prefix/share/icons/hicolor/${size}x${size}/apps/$program.png"
      [ -f "$f" ] || fail "no $size pixel icon of $program"
      [ "$(png_size "$f")" = "${size}x${size}" ] || fail "$f is $(png_size "$f")"
    done
  done
  # Nothing beside the installed files that belongs to the build, nor the pictures of the docs.
  [ "$(ls "$prefix/games")" = "$(printf 'trivmaker\ntrivok')" ] || fail "games holds $(ls "$prefix/games" | tr '\n' ' ')"
  [ ! -e "$prefix/bin" ] || fail "programs in bin as well: $(ls "$prefix/bin" | tr '\n' ' ')"
  [ -z "$(find "$prefix/share/doc" -name '*.png')" ] || fail "pictures in the docs: $(find "$prefix/share/doc" -name '*.png')"
  # The changelog reads as Debian's tools read it, and names this version.
  local version
  zcat "$prefix/share/doc/trivok/changelog.gz" >"$work/changelog"
  version=$(dpkg-parsechangelog -l "$work/changelog" -S Version) || fail "the changelog does not parse"
  [ "$version" = "$("$prefix/games/trivok" --version | grep -oE '[0-9]+\.[0-9]+' | head -n 1)" ] ||
    fail "the changelog's newest release $version is not the game's"

  desktop-file-validate "$prefix/share/applications/trivok.desktop" "$prefix/share/applications/trivmaker.desktop"
  grep -qx 'MimeType=application/x-trivok-map;' "$prefix/share/applications/trivmaker.desktop" || fail "trivmaker is not offered for maps"
  # Installed for /usr, the programs are on the default PATH: the entries name them alone.
  grep -qx 'Exec=trivok' "$prefix/share/applications/trivok.desktop" || fail "trivok.desktop: $(grep Exec= "$prefix/share/applications/trivok.desktop")"
  local metainfo
  [ "$(ls "$prefix"/share/metainfo/*.metainfo.xml | wc -l)" = 2 ] || fail "not one metainfo for each program"
  for metainfo in "$prefix"/share/metainfo/*.metainfo.xml; do
    appstreamcli validate --no-net "$metainfo"
    grep -q '<release version="[0-9.]*"' "$metainfo" || fail "no release in $metainfo"
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "no licence in $metainfo"
  done

  # The file type definition builds a MIME database that knows maps, and that gives them to
  # another program that claims the .map ending as well.
  local mime="$work/mimes/mime" map="$work/level.map"
  mkdir -p "$mime/packages" "$work/nothing"
  head -c 6004 /dev/zero >"$map"
  cp "$prefix/share/mime/packages/trivok.xml" "$mime/packages/"
  update-mime-database "$mime"
  [ -f "$mime/application/x-trivok-map.xml" ] || fail "the map type is not in the MIME database"
  local type
  type=$(XDG_DATA_HOME="$work/nothing" XDG_DATA_DIRS="$work/mimes" gio info -a standard::content-type "$map" | grep -o 'content-type: .*')
  [ "$type" = "content-type: application/x-trivok-map" ] || fail "a map is $type"
  cat >"$mime/packages/other.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-other-map"><glob pattern="*.map"/></mime-type>
</mime-info>
XML
  update-mime-database "$mime"
  type=$(XDG_DATA_HOME="$work/nothing" XDG_DATA_DIRS="$work/mimes" gio info -a standard::content-type "$map" | grep -o 'content-type: .*')
  [ "$type" = "content-type: application/x-other-map" ] || fail "with another program's type a .map file is $type"

  # The manuals render without a warning, and name every option the programs list in --help.
  for program in trivok trivmaker; do
    local page="$prefix/share/man/man6/$program.6.gz"
    local warnings
    warnings=$(zcat "$page" | groff -ww -man -t -z 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $program.6: $warnings"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >"$work/$program.txt")
    [ -z "$warnings" ] || fail "man warns about $program.6: $warnings"
    grep -q "EXIT STATUS" "$work/$program.txt" || fail "$program.6 has no EXIT STATUS"
  done
  # Every option a program lists in --help has its paragraph in the manual.
  local help option
  for program in trivok trivmaker; do
    help=$(timeout 20 "$prefix/games/$program" --help) || fail "$program --help failed"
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
    "$prefix/games/trivok" --headless --seed 1 --script "$work/script.txt" --frames 200 --trace "$work/t.jsonl" "$map")
  grep -q '"scene":3' "$work/t.jsonl" || fail "the game did not end"
  grep -q '"music":{"name":"gameover"' "$work/t.jsonl" || fail "the game-over song did not play"
  ! grep -q '"dialogs":\[{' "$work/t.jsonl" || fail "a dialog came up: $(grep -o '"dialogs":\[{[^]]*' "$work/t.jsonl" | head -1)"
  [ -f "$home/.config/trivok/lumo.ini" ] || fail "no settings in ~/.config/trivok"
  [ -f "$home/.local/share/trivok/table.mid" ] || fail "no highscores in ~/.local/share/trivok"
  [ "$(stat -c %a "$home/.config/trivok")" = 700 ] || fail "the settings folder is not private"
  [ "$(ls "$prefix/games")" = "$(printf 'trivmaker\ntrivok')" ] || fail "files beside the program: $(ls "$prefix/games" | tr '\n' ' ')"
  [ -z "$(ls -A "$cwd")" ] || fail "files in the current folder: $(ls -A "$cwd" | tr '\n' ' ')"

  # The base folders of the environment, and own maps from the data folder by the menu's "Play own maps".
  mkdir -p "$work/data/trivok"
  cp "$map" "$work/data/trivok/map1.map"
  printf '2 tap F1\n3 tap Down\n4 tap Down\n5 tap Return\n' >"$work/own.txt"
  (cd "$cwd" && HOME="$home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    "$prefix/games/trivok" --headless --seed 1 --script "$work/own.txt" --frames 12 --trace "$work/own.jsonl")
  [ -f "$work/config/trivok/lumo.ini" ] || fail "no settings in \$XDG_CONFIG_HOME/trivok"
  tail -n 2 "$work/own.jsonl" | head -n 1 | grep -q '"scene":2,"level":1,"heartsLeft":3' || fail "map1.map of the data folder was not played"

  # A copy of the program beside its songs in a folder the user may write is portable: it keeps
  # its settings beside itself and the highscores in the current folder.
  mkdir -p "$work/portable"
  cp "$prefix/games/trivok" "$prefix"/share/games/trivok/*.mid "$work/portable/"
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
  timeout 60 "$prefix/games/trivmaker" "$work/level.map" &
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

# An install into the player's own ~/.local, beside his files, and its removal: the install
# keeps out of his folders, and the removal takes exactly what the install wrote.
check_home() {
  local map="$3"
  local home="$work/home"
  local local="$home/.local" data="$home/.local/share/trivok" config="$home/.config/trivok"
  mkdir -p "$data" "$config"
  chmod 700 "$data" "$config"
  cp "$map" "$data/map1.map"
  printf 'saved game' >"$data/level3.sav"
  printf '[Options]\nSound=0\n' >"$config/lumo.ini"
  # The game finds its songs, and its own menu entries, through the real paths.
  export HOME="$home"
  unset XDG_CONFIG_HOME XDG_DATA_HOME
  # shellcheck disable=SC2064 # the folders are fixed now, and gone from scope at the exit
  trap "'$build/uninstall.sh' '$local' >/dev/null 2>&1 || true; '$build/uninstall.sh' '$work/opt' >/dev/null 2>&1 || true; rm -rf '$work'" EXIT
  cmake --install "$build" --prefix "$local" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
  # A second install elsewhere keeps a list of its own: removing the first leaves it whole.
  cmake --install "$build" --prefix "$work/opt" >"$work/install2.log" || { cat "$work/install2.log"; fail "cmake --install"; }

  [ -x "$local/bin/trivok" ] && [ -x "$local/bin/trivmaker" ] || fail "the programs are not in ~/.local/bin"
  [ -f "$local/share/games/trivok/bg.mid" ] || fail "the songs are not in ~/.local/share/games/trivok"
  [ "$(ls "$data" | tr '\n' ' ')" = "level3.sav map1.map " ] || fail "the install wrote into the player's folder: $(ls "$data" | tr '\n' ' ')"
  [ "$(stat -c %a "$data")" = 700 ] || fail "the player's folder became $(stat -c %a "$data")"
  # ~/.local/bin may not be on PATH: the menu entries name the programs by their full path.
  grep -qx "Exec=$local/bin/trivok" "$local/share/applications/trivok.desktop" ||
    fail "trivok.desktop: $(grep Exec= "$local/share/applications/trivok.desktop")"
  grep -qx "Exec=$local/bin/trivmaker %f" "$local/share/applications/trivmaker.desktop" ||
    fail "trivmaker.desktop: $(grep Exec= "$local/share/applications/trivmaker.desktop")"
  desktop-file-validate "$local/share/applications/trivok.desktop" "$local/share/applications/trivmaker.desktop"
  [ -f "$local/share/mime/application/x-trivok-map.xml" ] || fail "the install did not bring the MIME database up to date"

  # The installed game plays the player's own map and records its score beside his files.
  printf '2 tap F1\n3 tap Down\n4 tap Down\n5 tap Return\n20 press Left\n' >"$work/script.txt"
  (cd "$work" && "$local/bin/trivok" --headless --seed 1 --script "$work/script.txt" --frames 300 --trace "$work/t.jsonl")
  grep -q '"music":{"name":"gameover"' "$work/t.jsonl" || fail "the game did not end"
  [ -f "$data/table.mid" ] || fail "no highscores in the player's folder"
  [ "$(stat -c %a "$data")" = 700 ] || fail "the game made the player's folder $(stat -c %a "$data")"
  local before
  before=$(cd "$home" && find .config/trivok .local/share/trivok -type f -exec sha1sum {} + | sort)

  "$build/uninstall.sh" "$local" >"$work/uninstall.log" || { cat "$work/uninstall.log"; fail "uninstall.sh"; }
  [ "$(cd "$home" && find .config/trivok .local/share/trivok -type f -exec sha1sum {} + | sort)" = "$before" ] ||
    fail "the removal changed the player's files"
  [ "$(stat -c %a "$data")" = 700 ] || fail "the removal made the player's folder $(stat -c %a "$data")"
  local left
  left=$(cd "$local" && find . \( -path ./share/trivok -o -path ./share/mime \) -prune -o -print | grep -v -x -E '\.|\./share|\./share/(applications|icons|icons/hicolor)(/[a-z-]+\.cache)?' || true)
  [ -z "$left" ] || fail "left after the removal: $(echo "$left" | tr '\n' ' ')"
  [ ! -e "$local/share/mime/application/x-trivok-map.xml" ] || fail "the MIME database still knows maps"
  ! "$build/uninstall.sh" "$local" 2>/dev/null || fail "a second removal found something to remove"
  [ -x "$work/opt/bin/trivok" ] && [ -f "$work/opt/share/games/trivok/bg.mid" ] || fail "the removal took the other install too"
  "$build/uninstall.sh" "$work/opt" >/dev/null || fail "the other install could not be removed"
  [ ! -e "$work/opt/bin" ] || fail "the other install left $(ls -R "$work/opt" | tr '\n' ' ')"
  echo "home install and removal passed"
}

# The two packages, made by cpack from the build as it stands, as a distribution would take them.
check_package() {
  local cpack="$3" infos="$4"
  (cd "$work" && "$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack"; }
  local game editor
  game=$(ls "$work"/out/trivok_*.deb) || fail "no package trivok"
  editor=$(ls "$work"/out/trivmaker_*.deb) || fail "no package trivmaker"

  local depends need
  depends=$(dpkg-deb -f "$game" Depends)
  echo "trivok depends on: $depends"
  for need in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfluidsynth3 libfreetype6 libfontconfig1 libpng16-16 \
              libstdc++6 timgm6mb-soundfont fonts-liberation; do
    echo "$depends" | grep -q "\b$need\b" || fail "trivok does not depend on $need"
  done
  # zenity only opens another folder of saved games: the game plays without it.
  ! echo "$depends" | grep -q zenity || fail "trivok depends on zenity"
  dpkg-deb -f "$game" Recommends | grep -q "\bzenity\b" || fail "trivok does not recommend zenity"
  ! echo "$depends" | grep -qi qt || fail "the game needs Qt: $depends"
  depends=$(dpkg-deb -f "$editor" Depends)
  echo "trivmaker depends on: $depends"
  echo "$depends" | grep -q "\btrivok (= $(dpkg-deb -f "$game" Version))" || fail "trivmaker does not depend on this trivok"
  echo "$depends" | grep -q "\blibqt6widgets6\b" || fail "trivmaker does not depend on Qt"

  dpkg-deb -c "$game" | awk '{ print $6 }' >"$work/game"
  dpkg-deb -c "$editor" | awk '{ print $6 }' >"$work/editor"
  for need in ./usr/games/trivok ./usr/share/games/trivok/bg.mid ./usr/share/applications/trivok.desktop \
              ./usr/share/man/man6/trivok.6.gz ./usr/share/doc/trivok/copyright ./usr/share/doc/trivok/changelog.gz; do
    grep -qx -- "$need" "$work/game" || fail "trivok holds no $need"
  done
  for need in ./usr/games/trivmaker ./usr/share/mime/packages/trivok.xml ./usr/share/doc/trivmaker/copyright; do
    grep -qx -- "$need" "$work/editor" || fail "trivmaker holds no $need"
  done
  ! grep -q trivmaker "$work/game" || fail "the editor's files in the game's package: $(grep trivmaker "$work/game" | tr '\n' ' ')"
  [ -z "$(sort "$work/game" "$work/editor" | grep -v '/$' | uniq -d)" ] || fail "files in both packages"

  # lintian: no error and no warning; of the infos, only those listed with their reason.
  local sanitized=no
  grep -q '^TRIVOK_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" && sanitized=yes
  local allowed=() entry
  while IFS= read -r entry; do
    case "$entry" in
      '#'* | '') continue ;;
      *' -- sanitizer build:'*) [ "$sanitized" = yes ] || continue ;;
    esac
    allowed+=("${entry%% -- *}")
  done <"$infos"
  lintian -I -E --pedantic --tag-display-limit 0 "$game" "$editor" >"$work/lintian.log" 2>&1 || true
  local line said unexplained=()
  while IFS= read -r line; do
    case "$line" in
      E:* | W:*) unexplained+=("$line") ;;
      I:* | P:* | X:*)
        said="${line#*: }"  # "package: tag ...", matched with or without the package
        for entry in "${allowed[@]}"; do
          [ "${said#"$entry"}" != "$said" ] || [ "${said#*: "$entry"}" != "$said" ] && continue 2
        done
        unexplained+=("$line")
        ;;
    esac
  done <"$work/lintian.log"
  [ ${#unexplained[@]} -eq 0 ] || fail "lintian: $(printf '%s\n' "${unexplained[@]}")"
  echo "packages passed"
}

case "$mode" in
  files) check_files "$@" ;;
  player) check_player "$@" ;;
  home) check_home "$@" ;;
  editor) check_editor "$@" ;;
  package) check_package "$@" ;;
  *) fail "unknown check $mode" ;;
esac
