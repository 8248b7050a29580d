#!/usr/bin/env bash
# Makes the README's screenshots under Xvfb: the title screen of a first start (docs/title-screen.png)
# and a 5 x 5 board in play (docs/board-5x5.png), from a saved game after ten solved questions.
# Usage: scripts/screenshots.sh   (builds what it needs in build/; needs the test packages of setup.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ -z "${NUMABE_IN_XVFB:-}" ]; then
  source scripts/setup.sh
  numabe_build NumabeTokagesan make_saved_game
  NUMABE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0"
fi

work=$(mktemp -d)
wm_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
data="$HOME/Documents/ゆうぐれ木箱堂/NumabeTokagesanData"

# A window manager gives the resume offer the keyboard focus.
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!

poll() {  # seconds, what, command...
  local seconds=$1 what=$2
  shift 2
  for _ in $(seq 1 $((seconds * 5))); do
    "$@" && return 0
    sleep 0.2
  done
  echo "screenshots: no $what within $seconds s" >&2
  exit 1
}
windows() { xdotool search --onlyvisible --name 'ぬまべのとかげさん' 2>/dev/null || true; }
found_window() {
  window=$(windows | head -n 1)
  [ -n "$window" ]
}
# The title demonstration has ended once the message bar shows its prompt in bright letters.
prompt_shown() {
  import -window "$window" "$work/now.png"
  local brightest
  brightest=$(convert "$work/now.png" -crop 570x50+0+530 -colorspace Gray -format '%[fx:maxima]' info:)
  awk -v b="$brightest" 'BEGIN { exit !(b > 0.8) }'
}
offer_shown() { [ "$(windows | wc -l)" -ge 2 ]; }
start_game() {
  build/NumabeTokagesan >/dev/null 2>&1 &
  game_pid=$!
  poll 20 "game window" found_window
}
stop_game() {
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}
# A window screenshot as a PNG of at most 256 colours, which keeps it small.
save() { convert "$work/$1.png" -colors 256 -strip "PNG8:docs/$2"; }

poll 20 "window manager" wmctrl -m >/dev/null 2>&1

# The title screen as a first start shows it once the name has been spelled and spoken.
start_game
poll 40 "end of the title demonstration" prompt_shown
cp "$work/now.png" "$work/title.png"
save title title-screen.png
stop_game

# A game after ten solved questions poses its next question on a 5 x 5 board.
rm -rf "$data"
mkdir -p "$data"
build/tools/make_saved_game "$data" 10 15000
start_game
poll 40 "resume offer" offer_shown
dialog=$(windows | grep -vx "$window" | head -n 1)
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
xdotool key Return
sleep 1
xdotool mousemove --window "$window" 628 422 click 1  # 出題
sleep 2  # the board is laid out and the first kana to eat starts blinking
import -window "$window" "$work/board.png"
save board board-5x5.png
stop_game
ls -l docs/title-screen.png docs/board-5x5.png
