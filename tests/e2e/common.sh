# Sourced by every windowed run: a folder of its own for the game's files, removed at the end;
# sound without a device; no leak report (the X and SDL libraries keep memory to the end).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
