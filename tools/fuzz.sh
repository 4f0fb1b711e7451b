#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang's libFuzzer, AddressSanitizer and UBSan in
# build-fuzz, and runs each in turn for SECONDS seconds (default 120), seeded with the project's
# own files and the regression corpus. What a target finds (an input that crashes, leaks, hangs or
# breaks a reader's promise) lands in tests/fuzz/found/; once the fault is fixed, the input moves
# to the target's regression corpus tests/fuzz/corpus/NAME/, which ./test.sh replays on every run.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]     targets: map checker editor_open savedgame highscores
#                                           settings script recording png (default: all)
# TRIVOK_BUILD_LOCK=FILE takes that lock (flock) around the build, on a machine shared by builders.
set -euo pipefail
cd "$(dirname "$0")/.."
source cmake/setup.sh

seconds=${1:-120}
shift $(($# > 0 ? 1 : 0))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(map checker editor_open savedgame highscores settings script recording png)
fi

trivok_install_packages "${TRIVOK_PACKAGES[@]}" "${TRIVOK_TEST_PACKAGES[@]}" clang-14 libclang-rt-14-dev

build=build-fuzz
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTRIVOK_SANITIZE=ON -DTRIVOK_FUZZ=ON -DTRIVOK_BENCH=OFF >/dev/null
fi
lock=()
if [ -n "${TRIVOK_BUILD_LOCK:-}" ]; then
  lock=(flock "$TRIVOK_BUILD_LOCK")
fi
"${lock[@]}" cmake --build "$build" -j "$(trivok_jobs)" --target "${targets[@]/#/fuzz_}"

export SDL_AUDIODRIVER=dummy
export QT_QPA_PLATFORM=offscreen
# The targets' scratch files on a memory file system: every file the game writes is flushed to
# the disk before it is renamed into place, which on a disk costs more than the rest of a run.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/cmake/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

found=$PWD/tests/fuzz/found
mkdir -p "$found"
failed=()
for t in "${targets[@]}"; do
  # The seeds: the regression corpus and the project's own files of that kind.
  seeds=("$PWD/tests/fuzz/corpus/$t")
  case $t in
    map|checker|editor_open) max_len=6100; seeds+=("$PWD/data/maps" "$PWD/tests/scenarios/maps") ;;
    savedgame) max_len=64 ;;
    highscores) max_len=512 ;;
    settings) max_len=4096 ;;
    script) max_len=4096; seeds+=("$PWD/tests/levels/solutions") ;;
    recording) max_len=4096 ;;
    png) max_len=16384 ;;
    *) echo "fuzz.sh: no target $t" >&2; exit 2 ;;
  esac
  corpus=$PWD/$build/corpus/$t  # what the fuzzer learns, kept for the next run
  mkdir -p "$corpus"
  echo "== $t: $seconds s"
  if ! "$build/bin/fuzz_$t" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 -rss_limit_mb=4096 \
      -artifact_prefix="$found/$t-" -print_final_stats=1 "$corpus" "${seeds[@]}" \
      >"$build/fuzz_$t.log" 2>&1; then
    failed+=("$t")
    grep -E "ERROR|broken promise|SUMMARY|Test unit written" "$build/fuzz_$t.log" | head -5 || true
  fi
  grep -E "stat::number_of_executed_units|cov: " "$build/fuzz_$t.log" | tail -2 || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings of ${failed[*]} in tests/fuzz/found/ (logs in $build/fuzz_NAME.log)"
  exit 1
fi
echo "fuzz.sh: every target ran clean"
