#!/usr/bin/env bash
# Sets Trivok up (missing packages), builds it with warnings as errors and with AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
source cmake/setup.sh
trivok_install_packages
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
ctest --output-on-failure -j "$(trivok_jobs)" "$@"
