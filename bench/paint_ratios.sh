#!/usr/bin/env bash
# The painting benchmarks in one run, each frame's CPU time (the whole process: Qt blends on worker
# threads) set against a full 9 x 9 board at pixel ratio 1, for the README's "Performance" table.
# Each benchmark runs five times and the medians are shown, since a shared machine is noisy.
# The window benchmarks (the real window waiting for the player, painted through its own repaint
# path) also show how often the window paints, what one paint covers and what that costs a second.
# Usage: bench/paint_ratios.sh [path/to/numabe_bench] [extra benchmark flags...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench=${1:-$here/../build/bench/numabe_bench}
shift || true
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$bench" --benchmark_filter='Paint|Window' --benchmark_format=json --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true "$@" 2>/dev/null | python3 -c '
import json, sys
rows = json.load(sys.stdin)["benchmarks"]
runs = [r for r in rows if r.get("aggregate_name") == "median"] or [r for r in rows if r.get("run_type") == "iteration"]
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
def ms(r, key): return r[key] * scale[r["time_unit"]]
base = next((ms(r, "cpu_time") for r in runs if r["name"].startswith("BM_PaintBoard9x9/100")), 0)
print("%-44s %9s %9s %12s %14s" % ("benchmark", "CPU ms", "wall ms", "x board/100", "window pixels"))
for r in runs:
    name = r["run_name"].replace("/process_time", "") if "run_name" in r else r["name"]
    pixels = "%d" % r["pixels"] if "pixels" in r else "all"
    line = "%-44s %9.3f %9.3f %12.3f %14s" % (name, ms(r, "cpu_time"), ms(r, "real_time"), ms(r, "cpu_time") / base if base else 0, pixels)
    if "ticks_per_s" in r:
        line += "   %.1f paints/s, %.3f %% of a core" % (r["frames_per_s"], ms(r, "cpu_time") * r["ticks_per_s"] / 10)
    print(line)
'
