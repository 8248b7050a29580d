#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for a bounded time; fails on any crash.
# Usage: fuzz/run.sh [seconds per target (default 30)] [target ...]  (when none are named, every
# target fuzz/CMakeLists.txt makes with numabe_fuzz_target, as listed in build-fuzz/fuzz_targets.txt)
# Each target starts from its seed corpus in fuzz/corpus/<target>/ plus what earlier runs found in
# build-fuzz/corpus/<target>/; a crashing input is kept in build-fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

seconds=${1:-30}
[ $# -gt 0 ] && shift
targets=("$@")

numabe_configure_clang fuzz build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ ${#targets[@]} -eq 0 ]; then
  cmake --build build-fuzz --target fuzz_targets
  mapfile -t targets <build-fuzz/fuzz_targets.txt
else
  cmake --build build-fuzz --target "${targets[@]}"
fi

# Runs one target; its log goes to build-fuzz/logs/<target>.log.
run_one() {
  local t=$1
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/artifacts/$t" build-fuzz/logs
  "build-fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/$t/" "build-fuzz/corpus/$t" "fuzz/corpus/$t" \
    >"build-fuzz/logs/$t.log" 2>&1
}

# Two targets at a time, one per core.
failed=()
pids=()
names=()
finish() {
  local i=$1
  if wait "${pids[$i]}"; then
    echo "$(grep -E '^#[0-9]+[[:space:]]+DONE' "build-fuzz/logs/${names[$i]}.log" | tail -1)  ${names[$i]}"
  else
    failed+=("${names[$i]}")
    echo "FAILED ${names[$i]}: build-fuzz/logs/${names[$i]}.log"
    tail -40 "build-fuzz/logs/${names[$i]}.log"
  fi
}
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  names+=("$t")
  if [ ${#pids[@]} -eq 2 ]; then
    finish 0
    finish 1
    pids=()
    names=()
  fi
done
[ ${#pids[@]} -eq 1 ] && finish 0

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}"
  exit 1
fi
