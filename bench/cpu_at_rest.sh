#!/usr/bin/env bash
# CPU use of the real game at rest, measured on its own process under Xvfb: after the title
# demonstration (the snail's crawl keeps looping), and on a fresh question with a hint flashing.
# Usage: bench/cpu_at_rest.sh [path/to/NumabeTokagesan] [seconds]
set -euo pipefail
game=${1:-"$(dirname "$0")/../build/NumabeTokagesan"}
seconds=${2:-10}

measure() {  # prints the CPU percent of process $1 over $seconds
  local pid=$1 hz before after
  hz=$(getconf CLK_TCK)
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  awk -v d=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * d / hz / s }'
}

run() {
  "$game" &
  local pid=$!
  sleep 16  # the title demonstration spells the name and ends
  local win x y
  win=$(xdotool search --sync --pid "$pid" --name . | head -1)
  x=$(xdotool getwindowgeometry --shell "$win" | sed -n 's/^X=//p')
  y=$(xdotool getwindowgeometry --shell "$win" | sed -n 's/^Y=//p')
  echo "at rest after the title demonstration: $(measure "$pid") % of a core"
  xdotool mousemove $((x + 628)) $((y + 422)) click 1   # 出題
  sleep 1
  xdotool mousemove $((x + 728)) $((y + 422)) click 1   # ヒント
  sleep 1
  echo "a question with a hint flashing:       $(measure "$pid") % of a core"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

source "$(dirname "$0")/../scripts/xsession.sh"
numabe_xsession_work
numabe_fresh_home
numabe_start_display
run
