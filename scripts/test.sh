#!/usr/bin/env bash
# Fresh machine to passing tests: set-up, build, every test headless.
# --sanitize: the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ (benchmarks left out), where any report fails the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
if [ "${1:-}" = "--sanitize" ]; then
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Release -DLAVACLIMB_SANITIZE=ON -DLAVACLIMB_BENCH=OFF >/dev/null
  cmake --build build-sanitize -j"$(nproc)"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # The save-stream fuzz run builds its own sanitized target; the plain run has it already.
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" -E '^SaveStreamFuzz[.]'
  exit 0
fi
./scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
