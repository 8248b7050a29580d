#!/usr/bin/env bash
# Builds the engine's tests with AddressSanitizer and UndefinedBehaviorSanitizer (clang) in
# build-asan/ and runs them with LeakSanitizer on; any report fails the run. With no folder named,
# it also builds the game itself so and runs its end-to-end window test: it must start, paint and
# end with status 0, so no report at all. Reads the pictures and sounds of build/, so it runs after
# the main build.
# Usage: scripts/sanitized_tests.sh [folder ...]   (the test folders marked ENGINE in
# tests/CMakeLists.txt when none are named, as listed in build-asan/engine_tests.txt)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

# -O1 with line tables only: quick to build, fast enough to run, and reports name the lines.
numabe_configure_clang . build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DNUMABE_SANITIZE=ON -DNUMABE_BENCHMARKS=OFF -DNUMABE_TEST_DATA_DIR="$PWD/build/Data"

programs=()
game=""
if [ $# -eq 0 ]; then
  cmake --build build-asan --target engine_tests NumabeTokagesan
  mapfile -t programs <build-asan/engine_tests.txt
  game=build-asan/NumabeTokagesan
else
  targets=()
  for t in "$@"; do targets+=("${t}_tests"); done
  cmake --build build-asan --target "${targets[@]}"
  for t in "${targets[@]}"; do programs+=("build-asan/tests/$t"); done
fi

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/e2e/lsan-system.supp"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
failed=()
for p in "${programs[@]}"; do
  [ -n "$p" ] || continue
  echo "== $(basename "$p") (sanitized)"
  "$p" --gtest_brief=1 || failed+=("$(basename "$p")")
done
if [ -n "$game" ]; then
  echo "== the game under Xvfb (sanitized)"
  # libxkbcommon hands strndup buffers without a terminating zero, which the strict string checks
  # take for an overflow: the game runs without them.
  ASAN_OPTIONS=${ASAN_OPTIONS/:strict_string_checks=1/} bash tests/e2e/window_e2e.sh "$game" ||
    failed+=("the game's window test")
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed under the sanitizers: ${failed[*]}"
  exit 1
fi
