#!/usr/bin/env bash
# Soaks the game: the headless game of the sanitizer build (build-test, as ./test.sh makes it) on
# random keyboard input for FRAMES frames (default one million), across the title, the credits,
# every level, the menu and its dialogs, and the game-over screen. Fails on any report of
# AddressSanitizer, UBSan or LeakSanitizer, a crash, a game that ended, or a heap in use that
# grows by more than 8 MB after the warm-up. The trace of the last frames and the
# keyboard script of the run stay in the soak folder (build-test/soak) for a look after a failure.
#
#   tools/soak.sh [FRAMES] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
source cmake/setup.sh

frames=${1:-1000000}
seed=${2:-1}
trivok_install_packages "${TRIVOK_PACKAGES[@]}" "${TRIVOK_TEST_PACKAGES[@]}"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIVOK_WERROR=ON -DTRIVOK_SANITIZE=ON >/dev/null
cmake --build build-test -j "$(trivok_jobs)" --target trivok_soak

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/cmake/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

folder=$PWD/build-test/soak
log=$PWD/build-test/soak.log
status=0
build-test/bin/trivok_soak --frames "$frames" --seed "$seed" --folder "$folder" 2>&1 | tee "$log" || status=$?
if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log"; then
  echo "soak.sh: a sanitizer reported a fault (see $log)"
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "soak.sh: FAILED; trace and keyboard script in $folder"
  exit "$status"
fi
echo "soak.sh: $frames frames clean"
