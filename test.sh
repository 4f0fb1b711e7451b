#!/usr/bin/env bash
# Sets Trivok up (missing packages), builds it with warnings as errors and with AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
source cmake/setup.sh
trivok_install_packages "${TRIVOK_PACKAGES[@]}" "${TRIVOK_TEST_PACKAGES[@]}"
export SDL_AUDIODRIVER=dummy
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/cmake/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Ninja keeps both cores busy across targets; a tree configured before keeps its generator.
generator=()
if [ ! -f build-test/CMakeCache.txt ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S . -B build-test "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIVOK_WERROR=ON -DTRIVOK_SANITIZE=ON >/dev/null
cmake --build build-test -j "$(trivok_jobs)"
cd build-test

# A run with nothing changed since the tests last all passed (the sources and files in the
# checkout, the programs built, the installed packages, the environment, the user and the
# arguments all the same) reports that run instead of repeating it. TRIVOK_RETEST=1 runs every
# test anyway; any change runs every test.
fingerprint() {
  # Outside a git checkout the files cannot be listed: such a run never counts as unchanged.
  git -C .. rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "no checkout $$ $RANDOM"; return; }
  {
    echo "arguments: $*"
    echo "user: $(id -u)"
    env | grep -v -E '^(_|SHLVL|OLDPWD|PWD|TRIVOK_RETEST)=' | LC_ALL=C sort || true
    (cd .. && git ls-files -z --cached --others --exclude-standard | xargs -0 -r sha1sum 2>&1) || true
    find bin man metainfo -type f -print0 2>/dev/null | LC_ALL=C sort -z | xargs -0 -r sha1sum || true
    sha1sum /var/lib/dpkg/status 2>/dev/null || true
  } | sha1sum | cut -d' ' -f1
}
# last-green keeps one line for each of the last few runs that passed: the fingerprint and when.
before=$(fingerprint "$@")
passed=$(grep -s "^$before " last-green | tail -n 1 | cut -d' ' -f2- || true)
if [ "${TRIVOK_RETEST:-0}" != 1 ] && [ -n "$passed" ]; then
  echo "Nothing has changed since $passed, when every test passed: not run again."
  echo "TRIVOK_RETEST=1 ./test.sh runs them anyway."
  exit 0
fi

# The windowed runs are paced by the game's 50 ms clock and spend most of their time waiting, so
# they run beside the other tests instead of holding one of their slots; their report follows.
ctest --output-on-failure --no-tests=ignore -L e2e "$@" > e2e.log 2>&1 &
windowed=$!
status=0
ctest --output-on-failure -j "$(trivok_jobs)" -LE e2e "$@" || status=$?
windowedStatus=0
wait "$windowed" || windowedStatus=$?
if [ "$windowedStatus" != 0 ] || grep -q 'Test *#' e2e.log; then
  echo "Windowed runs:"
  cat e2e.log
fi
[ "$windowedStatus" = 0 ] || status=$windowedStatus
# Only a run that leaves the inputs as it found them stands for them.
if [ "$status" = 0 ] && [ "$(fingerprint "$@")" = "$before" ]; then
  { grep -s -v "^$before " last-green | tail -n 15 || true; echo "$before $(date '+%Y-%m-%d %H:%M')"; } > last-green.new
  mv last-green.new last-green
fi
exit "$status"
