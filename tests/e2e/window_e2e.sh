#!/usr/bin/env bash
# End to end: the game (built or installed) under Xvfb opens its window with the title board and
# its pictures painted, creates its data folder, and closes cleanly when asked to stop.
set -euo pipefail
exe=$1
shots=${NUMABE_SHOT_DIR:-}

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
export SDL_AUDIODRIVER=dummy
# A sanitizer build reports what system libraries keep at exit; those are not the game's leaks.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Xvfb tells the display number it took through the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display_no <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$display_no

"$exe" >"$work/game.log" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 1 150); do
  window=$(xdotool search --name 'ぬまべのとかげさん' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early"; cat "$work/game.log"; exit 1; }
  sleep 0.2
done
[ -n "$window" ] || { echo "no game window appeared"; cat "$work/game.log"; exit 1; }
sleep 2  # let the title board be painted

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
for _ in $(seq 1 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "the game did not close when asked"
  exit 1
fi
set +e
wait "$game_pid"
status=$?
set -e
game_pid=""
[ "$status" -eq 0 ] || { echo "the game exited with $status"; cat "$work/game.log"; exit 1; }
echo "e2e: window shown, data folder made, clean exit"
