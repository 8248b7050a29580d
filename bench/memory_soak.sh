#!/usr/bin/env bash
# Memory of the real game over a long session of play, under a private Xvfb in a fresh home: round
# after round of 出題 and then 正解例 (the example plays the whole question, speaking each
# proverb), with the game's resident memory (VmRSS) and its parts printed every interval: the heap's
# resident pages; what the game's objects hold (in use) and what the allocator holds for them in its
# heaps (held), as the game itself reports them (NUMABE_REPORT_HEAP=1); and the pages of the font
# files read in. Memory that levels off after the first minutes is what a long afternoon of play needs.
# Usage: bench/memory_soak.sh [path/to/NumabeTokagesan] [minutes] [seconds between samples]
#   NUMABE_SOAK_WRAP="heaptrack -o /tmp/soak" runs the game under a memory profiler instead.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build/NumabeTokagesan}
minutes=${2:-30}
every=${3:-60}
round_seconds=25  # a 3 x 3 question played by the example, with its proverbs spoken

source "$here/../scripts/xsession.sh"
case "${NUMABE_SOAK_WRAP:-}" in
  heaptrack*)
    source "$here/../scripts/setup.sh"
    numabe_install "${numabe_packages_bench[@]}"
    ;;
esac
numabe_xsession_work
numabe_fresh_home
numabe_start_display
game_pid=""
numabe_at_exit '[ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; [ -n "$game_pid" ] && wait "$game_pid" 2>/dev/null'

# shellcheck disable=SC2086
NUMABE_REPORT_HEAP=1 ${NUMABE_SOAK_WRAP:-} "$game" >"$work/game.log" 2>&1 &
game_pid=$!
win=""
for _ in $(seq 1 150); do
  win=$(xdotool search --onlyvisible --name 'ぬまべのとかげさん' 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "no game window" >&2; cat "$work/game.log" >&2; exit 1; }
# Under a wrapper the game is the wrapper's child: its memory is read there.
pid=$(xdotool getwindowpid "$win" 2>/dev/null || echo "$game_pid")
sleep 16  # the title demonstration spells the name and ends

click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
# The heap's resident part: the anonymous mappings glibc's allocator grows ([heap] and its arenas).
heap_kib() { awk '/^[0-9a-f]+-[0-9a-f]+ / { anon = ($6 == "" || $6 == "[heap]") } anon && /^Rss:/ { s += $2 } END { print s + 0 }' "/proc/$pid/smaps"; }
# The font files' pages read in: they grow with every character drawn for the first time.
font_kib() { awk '/^[0-9a-f]+-[0-9a-f]+ / { font = ($6 ~ /\/fonts\//) } font && /^Rss:/ { s += $2 } END { print s + 0 }' "/proc/$pid/smaps"; }
# The game's last report of its allocator (every 5 s): "in_use held" in MiB, or "- -" before the first.
heap_report() { grep '^heap: ' "$work/game.log" | tail -1 | awk '{ print $2, $6 } END { if (NR == 0) print "- -" }'; }
sample() {
  local report
  report=$(heap_report)
  awk -v m="$(((SECONDS - start) / 60))" -v r="$rounds" -v rss="$(rss_kib)" -v heap="$(heap_kib)" \
    -v font="$(font_kib)" -v use="${report% *}" -v held="${report#* }" -v end="$1" \
    'BEGIN { printf "%6d  %6d  %9.1f  %8.1f  %6s  %6s  %8.1f%s\n", m, r, rss / 1024, heap / 1024, use, held, font / 1024, end }'
}

echo "minute  rounds  VmRSS_MiB  heap_MiB  in_use    held  font_MiB"
start=$SECONDS
next=0
rounds=0
while [ $((SECONDS - start)) -lt $((minutes * 60)) ]; do
  if [ $((SECONDS - start)) -ge "$next" ]; then
    sample ""
    next=$((next + every))
  fi
  kill -0 "$game_pid" 2>/dev/null || { echo "the game ended" >&2; cat "$work/game.log" >&2; exit 1; }
  click 628 422  # 出題
  sleep 2
  click 728 492  # 正解例
  sleep "$round_seconds"
  rounds=$((rounds + 1))
done
sample "   (end)"
