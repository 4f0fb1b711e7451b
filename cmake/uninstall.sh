#!/usr/bin/env bash
# Removes what "cmake --install" of this build wrote into a prefix: uninstall.sh PREFIX, the prefix
# given to the install (with DESTDIR in front, if one was set). The player's own files (settings,
# saved games, highscores, maps) are in his folders, never in the install's list, and stay.
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 PREFIX" >&2
  exit 2
fi
build=$(cd "$(dirname "$0")" && pwd)
prefix=$(realpath -e -- "$1" 2>/dev/null) || { echo "$1: no such folder" >&2; exit 1; }
# The same name the install gave its list: the first 16 digits of the SHA-1 of the real path.
place=$(printf '%s' "$prefix" | sha1sum | cut -c1-16)
manifest="$build/installed/$place.txt"
if [ ! -f "$manifest" ]; then
  echo "This build installed nothing into $prefix (no $manifest)" >&2
  exit 1
fi

folders=()
while IFS= read -r file; do
  [ -n "$file" ] || continue
  # Only what lies inside the prefix, and only files: the list is ours, but a prefix is shared.
  folder=$(realpath -m -- "$(dirname -- "$file")")
  case "$folder/" in
    "$prefix"/*) ;;
    *) echo "Left alone, not inside $prefix: $file" >&2; continue ;;
  esac
  file="$folder/$(basename -- "$file")"
  if [ -f "$file" ] || [ -L "$file" ]; then
    rm -f -- "$file"
  fi
  folders+=("$folder")
done <"$manifest"

# The desktop's caches forget the menu entries, icons and the map type, where the install
# brought them up to date.
share="$prefix/share"
if [ -f "$share/mime/mime.cache" ] && command -v update-mime-database >/dev/null; then
  update-mime-database "$share/mime" || true
fi
if [ -f "$share/applications/mimeinfo.cache" ] && command -v update-desktop-database >/dev/null; then
  update-desktop-database -q "$share/applications" || true
fi
if [ -f "$share/icons/hicolor/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null; then
  gtk-update-icon-cache -q -t "$share/icons/hicolor" || true
fi

# Folders the install's files leave empty go too, up to the prefix.
for folder in "${folders[@]}"; do
  while [ "$folder" != "$prefix" ] && [ "${folder#"$prefix"/}" != "$folder" ] && rmdir -- "$folder" 2>/dev/null; do
    folder=$(dirname -- "$folder")
  done
done
# The menu entries the install made for this place.
rm -f -- "$manifest"
rm -rf -- "${manifest%.txt}"
echo "Removed Trivok from $prefix"
