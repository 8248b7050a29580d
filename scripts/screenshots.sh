#!/usr/bin/env bash
# Makes the README's screenshots under Xvfb: the title screen of a first start (docs/title-screen.png)
# and a 5 x 5 board in play (docs/board-5x5.png), from a saved game after ten solved questions.
# Usage: scripts/screenshots.sh   (builds what it needs in build/; needs the test packages of setup.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

source scripts/setup.sh
numabe_build NumabeTokagesan make_saved_game

source scripts/xsession.sh
source scripts/gamewindow.sh
numabe_game_desktop screenshots

offer_shown() { [ "$(game_windows | wc -l)" -ge 2 ]; }
stop_game() {
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}
# A window screenshot as a PNG of at most 256 colours, which keeps it small.
save() { convert "$work/$1.png" -colors 256 -strip "PNG8:docs/$2"; }

# The title screen as a first start shows it once the name has been spelled and spoken.
start_game build/NumabeTokagesan
wait_for 40 "end of the title demonstration" message_shown
cp "$work/now.png" "$work/title.png"
save title title-screen.png
stop_game

# A game after ten solved questions poses its next question on a 5 x 5 board.
rm -rf "$data"
mkdir -p "$data"
build/tools/make_saved_game "$data" 10 15000
start_game build/NumabeTokagesan
wait_for 40 "resume offer" offer_shown
dialog=$(game_windows | grep -vx "$window" | head -n 1)
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
xdotool key Return
sleep 1
click 628 422  # 出題
sleep 2  # the board is laid out and the first kana to eat starts blinking
shot board
save board board-5x5.png
stop_game
ls -l docs/title-screen.png docs/board-5x5.png
