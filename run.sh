#!/usr/bin/env bash
# Sets Trivok up (missing packages, release build) and starts the game; "./run.sh trivmaker ..."
# starts the level editor instead. Further arguments pass to the program.
set -euo pipefail
cd "$(dirname "$0")"
source cmake/setup.sh
trivok_install_packages "${TRIVOK_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTRIVOK_TESTS=OFF -DTRIVOK_BENCH=OFF -DTRIVOK_EDITOR=ON -DTRIVOK_WERROR=OFF -DTRIVOK_SANITIZE=OFF >/dev/null
cmake --build build -j "$(trivok_jobs)"
program=trivok
if [ "${1:-}" = "trivmaker" ]; then
  program=trivmaker
  shift
fi
exec "build/bin/$program" "$@"
