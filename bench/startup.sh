#!/usr/bin/env bash
# Start-up of the game side by side with a yardstick (a bare Qt window of the same size showing one
# Japanese label), under one Xvfb: seconds from launch to the first painted frame, and peak memory
# (VmHWM) at that frame; then the game's peak memory once its title demonstration has ended.
# Runs alternate between the two programs so that both see the same load on the machine.
# Usage: bench/startup.sh [path/to/NumabeTokagesan] [runs]   (builds the yardstick in build/bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$here/../build
game=${1:-$build/NumabeTokagesan}
runs=${2:-9}
yardstick=$build/bench/numabe_yardstick

cmake --build "$build" --target numabe_yardstick >/dev/null
# Other work on the machine (builds, say) skews wall-clock times; where allowed (as root) this
# script, the display and both programs run ahead of it at a raised priority.
renice -n -15 -p $$ >/dev/null 2>&1 || true

source "$here/../scripts/xsession.sh"
numabe_xsession_work
numabe_fresh_home
numabe_start_display

peak_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }

# Starts a program, waits for its first-frame line and prints "seconds peak_kib cpu_ms main_ms"
# (the processor time of all its threads and of the window's own until that frame); with a second
# argument, waits that many seconds more and prints the peak memory then after the first.
one_run() {
  local program=$1 log=$work/log after=${2:-}
  local start pid at
  start=$EPOCHREALTIME
  NUMABE_REPORT_FIRST_FRAME=1 "$program" 2>"$log" >/dev/null &
  pid=$!
  for _ in $(seq 1 300); do
    grep -q '^first frame' "$log" && break
    sleep 0.02
  done
  at=$(sed -n 's/^first frame: .* at \([0-9.]*\) s$/\1/p' "$log")
  local cpu
  cpu=$(sed -n 's/^first frame: .*, \([0-9.]*\) ms of CPU (\([0-9.]*\) on .*$/\1 \2/p' "$log")
  if [ -z "$at" ]; then
    echo "no first frame from $program" >&2
    cat "$log" >&2
    kill "$pid"
    exit 1
  fi
  local peak
  peak=$(peak_kib "$pid")
  if [ -n "$after" ]; then
    sleep "$after"
    peak="$peak $(peak_kib "$pid")"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v a="$at" -v s="$start" -v p="$peak" -v c="$cpu" 'BEGIN { printf "%.4f %s %s\n", a - s, p, c }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/yardstick" && : >"$work/game"
one_run "$yardstick" >/dev/null  # warms the page cache for the libraries both load
one_run "$game" >/dev/null
for _ in $(seq 1 "$runs"); do
  one_run "$yardstick" >>"$work/yardstick"
  one_run "$game" >>"$work/game"
done

y_time=$(cut -d' ' -f1 "$work/yardstick" | median)
g_time=$(cut -d' ' -f1 "$work/game" | median)
y_peak=$(cut -d' ' -f2 "$work/yardstick" | median)
g_peak=$(cut -d' ' -f2 "$work/game" | median)
printf 'first painted frame, median of %d runs each:\n' "$runs"
printf '  yardstick %.3f s   game %.3f s   ratio %.2f\n' "$y_time" "$g_time" "$(awk -v g="$g_time" -v y="$y_time" 'BEGIN { print g / y }')"
# Processor time to the first frame: what the start-up cost, steadier than the wall clock when
# other work shares the cores.
y_cpu=$(cut -d' ' -f3 "$work/yardstick" | median)
g_cpu=$(cut -d' ' -f3 "$work/game" | median)
y_main=$(cut -d' ' -f4 "$work/yardstick" | median)
g_main=$(cut -d' ' -f4 "$work/game" | median)
printf 'processor time to the first frame, median, all threads (the window thread alone):\n'
printf '  yardstick %.1f ms (%.1f)   game %.1f ms (%.1f)   ratio %.2f\n' "$y_cpu" "$y_main" "$g_cpu" "$g_main" \
  "$(awk -v g="$g_cpu" -v y="$y_cpu" 'BEGIN { print g / y }')"
printf 'peak memory (VmHWM) at the first frame:\n'
printf '  yardstick %.1f MiB   game %.1f MiB\n' "$(awk -v k="$y_peak" 'BEGIN { print k / 1024 }')" "$(awk -v k="$g_peak" 'BEGIN { print k / 1024 }')"
# The title demonstration spells the name, speaks it and ends about 16 s after the start.
read -r _ _ g_late _ < <(one_run "$game" 20)
printf 'peak memory of the game after its title demonstration: %.1f MiB\n' "$(awk -v k="$g_late" 'BEGIN { print k / 1024 }')"
