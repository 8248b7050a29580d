#!/usr/bin/env bash
# CPU use of the real game while it waits for the player, side by side with the bare Qt yardstick,
# under one private Xvfb with a fresh home: at rest after the title demonstration, with the first
# question of the easy level on the board (its next two kana blink), and with a hint flashing as
# well; then how long each program takes to exit after SIGTERM, and for the game how long after its
# saves were on disk (the data folder's time of the last rename). At rest the snail's strip still
# crawls, four frames a second; a second yardstick repaints a rectangle of the snail's size as
# often through Qt's widgets, as little as a Qt window can do for it, and a third puts ready frames
# of that size on the X server from shared memory (the road the game's timed frames take, without
# its painting): both are measured at the same time.
# The programs run at the same time in every round, so they see the same load; each figure is
# the median over the rounds. The clicks are checked on screenshots: the board must show a
# question, its kana must blink, and the hint counter must go down.
# Usage: bench/cpu_at_rest.sh [path/to/NumabeTokagesan] [seconds] [rounds]
#        (builds the yardstick in build/bench; `taskset -c 2,3 bench/cpu_at_rest.sh` for two cores)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$here/../build
game=${1:-$build/NumabeTokagesan}
seconds=${2:-10}
rounds=${3:-5}
yardstick=$build/bench/numabe_yardstick
cmake --build "$build" --target numabe_yardstick >/dev/null

source "$here/../scripts/xsession.sh"
source "$here/../scripts/gamewindow.sh"
numabe_xsession_work
game_pid=""
yard_pid=""
crawl_pid=""
shm_pid=""
numabe_at_exit '[ -n "$shm_pid" ] && kill -KILL "$shm_pid" 2>/dev/null'
numabe_at_exit '[ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null'
numabe_at_exit '[ -n "$yard_pid" ] && kill -KILL "$yard_pid" 2>/dev/null'
numabe_at_exit '[ -n "$crawl_pid" ] && kill -KILL "$crawl_pid" 2>/dev/null'
fail() {
  echo "cpu_at_rest FAILED: $*" >&2
  [ -f "$work/game.log" ] && cat "$work/game.log" >&2
  [ -n "${window:-}" ] && import -window "$window" "$work/failure.png" 2>/dev/null && cp "$work/failure.png" /tmp/cpu_at_rest-failure.png &&
    echo "the window as it was: /tmp/cpu_at_rest-failure.png" >&2
  exit 1
}
numabe_fresh_home
numabe_start_display

# CPU nanoseconds of every thread of process $1 (a thread that ends in between takes its time
# along; none of the game's should end while it waits).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
# The main window of a program: a visible window of that name with the game's client size (Qt also
# makes a few tiny windows of its own, such as its selection owner, under the same process).
window_of() {
  local name=$1 w
  for w in $(xdotool search --onlyvisible --name "$name" 2>/dev/null); do
    if xdotool getwindowgeometry --shell "$w" | grep -qx 'WIDTH=778' &&
       xdotool getwindowgeometry --shell "$w" | grep -qx 'HEIGHT=580'; then
      echo "$w"
      return 0
    fi
  done
  return 1
}
find_main() { window=$(window_of 'ぬまべのとかげさん'); }
find_yard() { yard_window=$(window_of 'ものさし'); }
# Prints "yardstick game frames pixels crawl": the CPU percent of a core of both programs over
# $seconds, measured at once, then how many times a second the game's window painted and the mean
# pixels of one paint (from the lines NUMABE_REPORT_PAINTS=1 makes it print), and the CPU percent of
# the crawling yardstick, which repaints a rectangle the size of the snail's as often as the snail's
# crawl at rest does.
measure_both() {
  local y0 g0 c0 h0 y1 g1 c1 h1 t0 t1
  t0=$EPOCHREALTIME y0=$(cpu_ns "$yard_pid") g0=$(cpu_ns "$game_pid") c0=$(cpu_ns "$crawl_pid") h0=$(cpu_ns "$shm_pid")
  sleep "$seconds"
  t1=$EPOCHREALTIME y1=$(cpu_ns "$yard_pid") g1=$(cpu_ns "$game_pid") c1=$(cpu_ns "$crawl_pid") h1=$(cpu_ns "$shm_pid")
  awk -v y=$((y1 - y0)) -v g=$((g1 - g0)) -v c=$((c1 - c0)) -v h=$((h1 - h0)) -v s="$seconds" -v t0="$t0" -v t1="$t1" '
    /^paint: / { t = $2 + 0; if (t >= t0 && t < t1) { n++; px += $4 } }
    END { printf "%.3f %.3f %.1f %.0f %.3f %.3f\n", y / s / 1e7, g / s / 1e7, n / (t1 - t0), n ? px / n : 0,
          c / s / 1e7, h / s / 1e7 }' "$work/game.log"
}
# Sets $ms to the milliseconds from SIGTERM to the end of process $1, a child of this shell (so
# not run in a subshell), and $ended to the time of that end.
exit_ms() {
  local pid=$1 start status=0
  start=$EPOCHREALTIME
  kill -TERM "$pid"
  wait "$pid" || status=$?
  ended=$EPOCHREALTIME
  # The bare window simply dies of the signal (143); the game must close and exit 0.
  [ "$status" -eq 0 ] || [ "$status" -eq 143 ] || fail "process $pid exited with status $status after SIGTERM"
  ms=$(awk -v a="$ended" -v s="$start" 'BEGIN { printf "%.1f", (a - s) * 1000 }')
}
blinks() { shot blink2 && [ "$(region_diff blink1 blink2 "$board")" -gt 20 ]; }
asked() { shot asked && [ "$(region_diff title asked "$board")" -gt 5000 ]; }
hinted() { shot hinted && [ "$(region_diff asked hinted "$counters")" -gt 20 ]; }

data_dir() { echo "$HOME/Documents/ゆうぐれ木箱堂/NumabeTokagesanData"; }
: >"$work/rows"
for round in $(seq 1 "$rounds"); do
  rm -rf "$HOME" && mkdir -p "$HOME/Documents"
  "$yardstick" >/dev/null 2>&1 &
  yard_pid=$!
  "$yardstick" --crawl >/dev/null 2>&1 &
  crawl_pid=$!
  "$yardstick" --crawl=xcb-shm >/dev/null 2>&1 &
  shm_pid=$!
  NUMABE_REPORT_PAINTS=1 "$game" >"$work/game.log" 2>&1 &
  game_pid=$!
  wait_for 30 "main window" find_main
  wait_for 30 "yardstick window" find_yard
  # The title demonstration has ended once the message bar shows its prompt.
  wait_for 60 "end of the title demonstration" message_shown
  shot title
  sleep 3  # the proverb's voice has ended and the sound device has gone quiet
  read -r idle_y idle_g idle_f idle_p idle_c idle_h < <(measure_both)

  click 628 422  # 出題
  wait_for 10 "question on the board" asked
  # The easy level's next two kana blink: two screenshots a fraction of a second apart differ.
  cp "$work/asked.png" "$work/blink1.png"
  sleep 0.3
  wait_for 5 "blinking kana" blinks
  read -r ask_y ask_g ask_f ask_p _ _ < <(measure_both)

  click 728 422  # ヒント
  wait_for 10 "hint (the hint counter going down)" hinted
  read -r hint_y hint_g hint_f hint_p _ _ < <(measure_both)

  load=$(cut -d' ' -f1 /proc/loadavg)
  exit_ms "$yard_pid"
  exit_y=$ms yard_pid=""
  exit_ms "$game_pid"
  exit_g=$ms game_pid=""
  kill -KILL "$crawl_pid" 2>/dev/null && wait "$crawl_pid" 2>/dev/null || true
  crawl_pid=""
  kill -KILL "$shm_pid" 2>/dev/null && wait "$shm_pid" 2>/dev/null || true
  shm_pid=""
  # The saves are on disk when their last rename lands in the data folder.
  saved=$(stat -c '%.9Y' "$(data_dir)")
  after_saves=$(awk -v e="$ended" -v s="$saved" 'BEGIN { printf "%.1f", (e - s) * 1000 }')
  echo "$idle_y $idle_g $ask_y $ask_g $hint_y $hint_g $exit_y $exit_g $after_saves $load" \
    "$idle_f $idle_p $ask_f $ask_p $hint_f $hint_p $idle_c $idle_h" | tee -a "$work/rows" >&2
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
col() { cut -d' ' -f"$1" "$work/rows" | median; }
printf 'medians of %d rounds of %d s, %s, load %s to %s (1-minute average, %d cores):\n' "$rounds" "$seconds" \
  "$(date -u '+%Y-%m-%d %H:%M UTC')" "$(cut -d' ' -f10 "$work/rows" | sort -g | head -1)" \
  "$(cut -d' ' -f10 "$work/rows" | sort -g | tail -1)" "$(nproc)"
printf '%-44s %10s %10s\n' "" "bare Qt" "game"
printf '%-44s %9.3f%% %9.3f%%\n' "CPU at rest after the title demonstration" "$(col 1)" "$(col 2)"
printf '%-44s %9.3f%%\n' "  bare Qt repainting the snail's place as often" "$(col 17)"
printf '%-44s %9.3f%%\n' "  bare window putting as many frames (shm)" "$(col 18)"
printf '%-44s %9.3f%% %9.3f%%\n' "CPU, a question on the board (easy level)" "$(col 3)" "$(col 4)"
printf '%-44s %9.3f%% %9.3f%%\n' "CPU, a question with a hint flashing" "$(col 5)" "$(col 6)"
printf '%-44s %8.1fms %8.1fms\n' "SIGTERM to exit" "$(col 7)" "$(col 8)"
printf '%-44s %10s %8.1fms\n' "  of which after the saves were on disk" "" "$(col 9)"
printf 'what the game window repainted (paints a second, mean pixels of one):\n'
printf '  at rest %s/s x %s px   question %s/s x %s px   hint %s/s x %s px\n' \
  "$(col 11)" "$(col 12)" "$(col 13)" "$(col 14)" "$(col 15)" "$(col 16)"
