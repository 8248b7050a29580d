#!/usr/bin/env bash
# End to end: the game (built or installed) under Xvfb opens its window with the title board and
# its pictures painted, creates its data folder, and closes cleanly when asked to stop.
set -euo pipefail
exe=$1
shots=${NUMABE_SHOT_DIR:-}

source "$(dirname "$0")/../../scripts/xsession.sh"
source "$(dirname "$0")/../../scripts/gamewindow.sh"
numabe_xsession_work
game_pid=""
numabe_at_exit '[ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null'
fail() {
  echo "e2e FAILED: $*"
  [ -f "$work/game.log" ] && cat "$work/game.log"
  exit 1
}

numabe_fresh_home
mkdir -p "$HOME/Documents"
# A sanitizer build reports what system libraries keep at exit; those are not the game's leaks.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
numabe_start_display

start_game "$exe"
# The title board is painted once the screen shows many colours; the checks below say what is
# missing when that does not come.
painted() { import -window root "$work/shot.png" && [ "$(convert "$work/shot.png" -format '%k' info:)" -gt 500 ]; }
poll 20 painted || true

import -window root "$work/shot.png"
[ -n "$shots" ] && cp "$work/shot.png" "$shots/e2e-title.png"

# The window paints a picture, not a blank: many colours and a real spread of brightness.
colours=$(convert "$work/shot.png" -format '%k' info:)
spread=$(convert "$work/shot.png" -format '%[fx:standard_deviation]' info:)
echo "screenshot: $colours colours, brightness spread $spread"
[ "$colours" -gt 500 ] || { echo "the screenshot looks blank"; exit 1; }
awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || { echo "the screenshot has no contrast"; exit 1; }

# The Data folder was found: the evening sky of the background picture shows at the window's top
# left (without it the window falls back to a plain dark green).
import -window "$window" "$work/window.png"
sky=$(convert "$work/window.png" -crop 100x40+20+40 -format '%[fx:round(255*mean.g)] %[fx:round(255*mean.b)]' info:)
read -r sky_green sky_blue <<<"$sky"
echo "sky: green $sky_green, blue $sky_blue"
[ "$sky_blue" -gt $((sky_green + 20)) ] || { echo "no background picture: the Data folder was not found"; exit 1; }

data="$HOME/Documents/ゆうぐれ木箱堂/NumabeTokagesanData"
[ -d "$data" ] || { echo "the data folder was not created: $data"; exit 1; }

# Asked to stop, the game closes its window the normal way and exits 0.
kill -TERM "$game_pid"
await_clean_exit SIGTERM
echo "e2e: window shown, data folder made, clean exit"
