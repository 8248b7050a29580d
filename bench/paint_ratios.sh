#!/usr/bin/env bash
# The painting benchmarks in one run, each frame's CPU time (the whole process: Qt blends on worker
# threads) set against a full 9 x 9 board at pixel ratio 1, for the README's "Performance" table.
# Usage: bench/paint_ratios.sh [path/to/numabe_bench] [extra benchmark flags...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench=${1:-$here/../build/bench/numabe_bench}
shift || true
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$bench" --benchmark_filter='Paint' --benchmark_format=csv "$@" 2>/dev/null | awk -F, '
  /^name,/ { started = 1; next }
  !started { next }
  {
    name = $1; gsub(/"/, "", name); sub(/\/process_time$/, "", name)
    # Times are in the unit of the sixth column; milliseconds for every painting benchmark.
    cpu = $4; wall = $3
    names[++n] = name; cpus[n] = cpu; walls[n] = wall
    if (name == "BM_PaintBoard9x9/100") base = cpu
  }
  END {
    printf "%-36s %12s %12s %10s\n", "benchmark", "CPU ms", "wall ms", "x board/100"
    for (i = 1; i <= n; ++i)
      printf "%-36s %12.3f %12.3f %10.3f\n", names[i], cpus[i], walls[i], base > 0 ? cpus[i] / base : 0
  }'
