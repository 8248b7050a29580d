# The game's window driven from outside, as a player's desktop would: start it, find its window,
# take screenshots and compare regions of them, click, and close it through the window manager.
# Sourced after scripts/xsession.sh, by the end-to-end and package tests and scripts/screenshots.sh;
# it defines functions only. They keep their files in $work, the running game's process in
# $game_pid and its main window in $window, and report a failure through the caller's own
# function `fail MESSAGE` (which ends the script).

# Regions of the 778 x 580 client area, for screenshots of the window.
message_bar=570x50+0+530
board=560x450+0+80
counters=150x92+515+0

# Polls a command every 0.2 s until it succeeds; false after the timeout. The game ending
# meanwhile is a failure.
poll() {
  local seconds=$1 _
  shift
  for _ in $(seq 1 $((seconds * 5))); do
    "$@" && return 0
    [ -z "${game_pid:-}" ] || kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly"
    sleep 0.2
  done
  return 1
}
# The same, failing with what was awaited.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  poll "$seconds" "$@" || fail "no $what within $seconds s"
}

# The game's visible windows: the main window, and its dialogs while one is open.
game_windows() { xdotool search --onlyvisible --name 'ぬまべのとかげさん' 2>/dev/null || true; }
find_window() {
  window=$(game_windows | head -n 1)
  [ -n "$window" ]
}

# Starts the program $1 (its output in $work/game.log) and waits for its window.
start_game() {
  "$1" >"$work/game.log" 2>&1 &
  game_pid=$!
  window=""
  wait_for 30 "game window" find_window
}

# A screenshot of the window as $work/$1.png; a region $2 of screenshot $1 as $work/$1.crop.png.
shot() { import -window "$window" "$work/$1.png"; }
crop() { convert "$work/$1.png" -crop "$2" +repage "$work/$1.crop.png"; }
# Pixels of region $3 that differ between screenshots $1 and $2 (beyond a small tolerance).
region_diff() {
  crop "$1" "$3"
  crop "$2" "$3"
  compare -metric AE -fuzz 10% "$work/$1.crop.png" "$work/$2.crop.png" null: 2>&1 | cut -d' ' -f1 || true
}
# The message bar shows text (the bright ghost-white letters) once the title demonstration has
# ended; the screenshot taken to see it is $work/now.png.
message_shown() {
  shot now
  local brightest
  brightest=$(convert "$work/now.png" -crop "$message_bar" -colorspace Gray -format '%[fx:maxima]' info:)
  awk -v b="$brightest" 'BEGIN { exit !(b > 0.8) }'
}

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
# Waits for the game, asked to end by $1, to exit, and fails unless its status is 0. The bound
# only ends a test whose game hangs; a busy machine stays well inside it.
await_clean_exit() {
  poll 30 game_ended || fail "the game did not close within 30 s of $1"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game exited with status $status"
}

# Asks the window manager to close the window (WM_DELETE_WINDOW, as the title bar's close button
# does) and waits for a clean exit.
close_game() {
  wmctrl -i -c "$(printf '0x%x' "$window")" || fail "wmctrl could not ask to close the window"
  await_clean_exit "the close request"
}
