#!/usr/bin/env bash
# Builds the engine's tests with AddressSanitizer and UndefinedBehaviorSanitizer (clang) in
# build-asan/ and runs them with LeakSanitizer on; any report fails the run. Reads the pictures and
# sounds of build/, so it runs after the main build. Usage: scripts/sanitized_tests.sh [test ...]
set -euo pipefail
cd "$(dirname "$0")/.."

tests=("$@")
[ ${#tests[@]} -eq 0 ] && tests=(scene game store app files play)
targets=()
for t in "${tests[@]}"; do targets+=("${t}_tests"); done

if [ ! -f build-asan/build.ninja ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # -O1 with line tables only: quick to build, fast enough to run, and reports name the lines.
  cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DNUMABE_SANITIZE=ON -DNUMABE_BENCHMARKS=OFF \
    -DNUMABE_TEST_DATA_DIR="$PWD/build/Data" "${launcher[@]}"
fi
cmake --build build-asan --target "${targets[@]}"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/e2e/lsan-system.supp"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
failed=()
for t in "${targets[@]}"; do
  echo "== $t (sanitized)"
  "build-asan/tests/$t" --gtest_brief=1 || failed+=("$t")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed under the sanitizers: ${failed[*]}"
  exit 1
fi
