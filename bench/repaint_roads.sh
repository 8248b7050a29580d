#!/usr/bin/env bash
# What a small repaint costs by each road from a timer to the X server: the crawling yardstick
# (build/bench/numabe_yardstick --crawl=ROAD, a rectangle of the snail's size repainted 4 times a
# second) by every road it knows, and under the environment switches of Qt's xcb platform, all of
# them running at once in one private Xvfb with a fresh home, so they see the same load. Each round
# starts them in another order; every figure is the median over the rounds. Optionally the game
# itself runs beside them at rest after its title demonstration, as it is and under the same
# switches.
# For each: CPU in percent of a core, context switches a second (the process's wake-ups), and the
# CPU of its busiest threads.
# Usage: bench/repaint_roads.sh [seconds] [rounds] [path/to/NumabeTokagesan or -]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$here/../build
seconds=${1:-10}
rounds=${2:-3}
game=${3:-$build/NumabeTokagesan}
yardstick=$build/bench/numabe_yardstick
cmake --build "$build" --target numabe_yardstick >/dev/null

source "$here/../scripts/xsession.sh"
numabe_xsession_work
pids=()
numabe_at_exit 'for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done'
numabe_fresh_home
numabe_start_display

# name | environment | program and arguments
variants=(
  "repaint||$yardstick --crawl=repaint"
  "update||$yardstick --crawl=update"
  "window||$yardstick --crawl=window"
  "store||$yardstick --crawl=store"
  "xcb||$yardstick --crawl=xcb"
  "xcb-shm||$yardstick --crawl=xcb-shm"
  "timer||$yardstick --crawl=timer"
  "timer-coarse||$yardstick --crawl=timer --coarse"
  "repaint-coarse||$yardstick --crawl=repaint --coarse"
  "xcb-coarse||$yardstick --crawl=xcb --coarse"
  "repaint-noglib|QT_NO_GLIB=1|$yardstick --crawl=repaint"
  "xcb-noglib|QT_NO_GLIB=1|$yardstick --crawl=xcb"
  "timer-noglib|QT_NO_GLIB=1|$yardstick --crawl=timer"
  "repaint-noshm|QT_XCB_NO_MITSHM=1|$yardstick --crawl=repaint"
  "repaint-noxi2|QT_XCB_NO_XI2=1|$yardstick --crawl=repaint"
  "repaint-noa11y|QT_ACCESSIBILITY=0|$yardstick --crawl=repaint"
  "still||$yardstick"
)
if [ "$game" != "-" ]; then
  variants+=(
    "game||$game"
    "game-qt|NUMABE_X11_FRAMES=0|$game"
    "game-noshared|NUMABE_X11_SHARED=0|$game"
    "game-noglib|QT_NO_GLIB=1|$game"
    "game-qt-noshm|NUMABE_X11_FRAMES=0 QT_XCB_NO_MITSHM=1|$game"
  )
fi

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { s += $2 } END { print s + 0 }'
}
# "thread=nanoseconds" for every thread of process $1.
threads() {
  local t
  for t in /proc/"$1"/task/*; do
    printf '%s=%s ' "$(tr ' ' _ <"$t/comm")" "$(cut -d' ' -f1 "$t/schedstat")"
  done 2>/dev/null
}

: >"$work/rows"
for round in $(seq 1 "$rounds"); do
  rm -rf "$HOME" && mkdir -p "$HOME/Documents"
  pids=()
  order=("${variants[@]}")
  # Another order each round: rotate by the round number.
  n=${#order[@]}
  shift_by=$(((round - 1) * 7 % n))
  order=("${order[@]:$shift_by}" "${order[@]:0:$shift_by}")
  names=()
  for v in "${order[@]}"; do
    IFS='|' read -r name env cmd <<<"$v"
    # shellcheck disable=SC2086
    env $env $cmd >"$work/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
  done
  # Long enough for the game's title demonstration to end and its voice and sound to go quiet.
  if [ "$game" != "-" ]; then sleep 40; else sleep 5; fi
  declare -A c0 s0 t0
  for i in "${!pids[@]}"; do
    kill -0 "${pids[$i]}" 2>/dev/null || { echo "${names[$i]} ended:" >&2; cat "$work/${names[$i]}.log" >&2; exit 1; }
    c0[$i]=$(cpu_ns "${pids[$i]}") s0[$i]=$(switches "${pids[$i]}") t0[$i]=$(threads "${pids[$i]}")
  done
  sleep "$seconds"
  load=$(cut -d' ' -f1 /proc/loadavg)
  for i in "${!pids[@]}"; do
    c1=$(cpu_ns "${pids[$i]}") s1=$(switches "${pids[$i]}") t1=$(threads "${pids[$i]}")
    busiest=$(awk -v a="${t0[$i]}" -v b="$t1" -v s="$seconds" 'BEGIN {
        n = split(a, x, " "); for (k = 1; k <= n; k++) { split(x[k], kv, "="); before[kv[1]] += kv[2] }
        n = split(b, x, " "); for (k = 1; k <= n; k++) { split(x[k], kv, "="); after[kv[1]] += kv[2] }
        out = ""; for (t in after) { d = (after[t] - before[t]) / s / 1e7; if (d >= 0.005) out = out sprintf("%s:%.3f,", t, d) }
        print out == "" ? "-" : out }')
    echo "${names[$i]} $(((c1 - c0[$i]))) $((s1 - s0[$i])) $load $busiest" >>"$work/rows"
  done
  for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null; wait "$p" 2>/dev/null || true; done
  pids=()
  echo "round $round done, load $load" >&2
done

printf 'medians of %d rounds of %d s, %s, load %s to %s (1-minute average, %d cores):\n' "$rounds" "$seconds" \
  "$(date -u '+%Y-%m-%d %H:%M UTC')" "$(cut -d' ' -f4 "$work/rows" | sort -g | head -1)" \
  "$(cut -d' ' -f4 "$work/rows" | sort -g | tail -1)" "$(nproc)"
printf '%-18s %10s %14s   %s\n' "road" "CPU" "switches/s" "threads in the middle round (% of a core)"
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for v in "${variants[@]}"; do
  name=${v%%|*}
  cpu=$(awk -v s="$seconds" -v n="$name" '$1 == n { print $2 / s / 1e7 }' "$work/rows" | median)
  sw=$(awk -v s="$seconds" -v n="$name" '$1 == n { print $3 / s }' "$work/rows" | median)
  th=$(awk -v n="$name" '$1 == n { print $5 }' "$work/rows" | sed -n "$(((rounds + 1) / 2))p")
  printf '%-18s %9.3f%% %14.1f   %s\n' "$name" "$cpu" "$sw" "$th"
done
