#!/usr/bin/env bash
# Makes docs/zukan-fullscreen.png under Xvfb: the real game in full screen (F11) on a 1920 x 1080
# display, with the collection window opened over it on a collection of six met proverbs.
# Usage: scripts/zukan-fullscreen-shot.sh   (builds what it needs in build/; needs the test packages of setup.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

source scripts/setup.sh
numabe_build NumabeTokagesan

source scripts/xsession.sh
source scripts/gamewindow.sh
numabe_game_desktop zukan-fullscreen-shot 1920x1080x24
mkdir -p "$data"
printf '%s\n' あうんのこきゅう あおはあいよりいでてあいよりあおし がしんしょうたん いっきょりょうとく \
  おににかなぼう あきやのせっちん >"$data/Zukan.txt"

start_game build/NumabeTokagesan
wait_for 40 "end of the title demonstration" message_shown
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key F11
full_screen() { [ "$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')" = 1920 ]; }
wait_for 10 "full screen" full_screen
# The collection's button, at (678, 350) of the scene, which full screen scales by 1080 / 580 and
# centres on the screen.
read -r x y < <(awk 'BEGIN { s = 1080 / 580; printf "%d %d\n", (1920 - 778 * s) / 2 + 678 * s, 350 * s }')
xdotool mousemove "$x" "$y" click 1
dialog_shown() { [ "$(game_windows | wc -l)" -ge 2 ] || xdotool search --onlyvisible --name 'ことわざ図鑑' >/dev/null 2>&1; }
wait_for 10 "collection window" dialog_shown
sleep 1  # the window manager draws its frame
import -window root "$work/zukan-fullscreen.png"
convert "$work/zukan-fullscreen.png" -colors 256 -strip PNG8:docs/zukan-fullscreen.png
ls -l docs/zukan-fullscreen.png
