#!/usr/bin/env bash
# End to end as a player: the installed game under Xvfb and a window manager, in a fresh home,
# plays one question to its judgement, is closed by the window manager's close request and saves;
# started again it offers to resume, and answered Yes with a key it shows the saved game.
# Usage: play_e2e.sh BUILD_DIR   (installs BUILD_DIR into a temporary prefix first)
set -euo pipefail
build=$1
shots=${NUMABE_SHOT_DIR:-}

source "$(dirname "$0")/../../scripts/xsession.sh"
source "$(dirname "$0")/../../scripts/gamewindow.sh"
numabe_xsession_work
game_pid=""
numabe_at_exit '[ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null'

step="setting up"
fail() {
  echo "play e2e FAILED while $step: $*"
  if [ -n "$game_pid" ] && [ -n "${window:-}" ]; then
    import -window "$window" "$work/failure.png" 2>/dev/null && [ -n "$shots" ] && cp "$work/failure.png" "$shots/play-e2e-failure.png"
  fi
  [ -f "$work/game.log" ] && sed 's/^/  game says: /' "$work/game.log"
  exit 1
}

step="installing"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
exe=$prefix/bin/numabe-tokagesan
[ -x "$exe" ] || fail "no installed program at $exe"

# A fresh home: nothing saved, documents folder not even made yet.
numabe_fresh_home
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
data="$HOME/Documents/ゆうぐれ木箱堂/NumabeTokagesanData"
record=$data/record_easy.dat
settei=$data/Settei_Easy.ini

step="starting the display"
numabe_start_display || fail "Xvfb did not start"
numabe_start_wm || fail "no window manager"

leaf_x=(103 289 476)  # centres of the 3 x 3 board's leaves in the window
leaf_y=(171 311 451)

# ---- First start: the title demonstration, one question played to its judgement, close. ----
step="waiting for the end of the title demonstration (first start)"
start_game "$exe"
wait_for 40 "prompt in the message bar" message_shown
[ "$(game_windows | wc -l)" -eq 1 ] || fail "a dialog appeared on a first start"
cp "$work/now.png" "$work/first.png"
[ -n "$shots" ] && cp "$work/first.png" "$shots/play-e2e-title-end.png"

step="playing the first question"
click 628 422  # 出題
# The board cannot be read from outside: every leaf is clicked in turn, again and again. A click
# counts only on a kana next to the empty area, and not while the snail walks or a kana flies.
judged=""
for _ in $(seq 1 40); do
  for r in 0 1 2; do
    for c in 0 1 2; do
      click "${leaf_x[$c]}" "${leaf_y[$r]}"
      sleep 0.15
      [ -f "$record" ] && judged=yes && break 3
    done
  done
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended during play"
done
[ -n "$judged" ] || fail "the question was not judged after 40 rounds over the leaves ($record never appeared)"

step="checking the judged question"
changed() { shot judged && [ "$(region_diff first judged "$counters")" -gt 50 ]; }
wait_for 30 "change of the counters after the judgement" changed
# The counters the resumed game must show: the judged ones once they no longer change.
settled() {
  shot again
  local moved
  moved=$(region_diff judged again "$counters")
  mv "$work/again.png" "$work/judged.png"
  [ "$moved" -le 20 ]
}
wait_for 30 "steady counters after the judgement" settled
[ -n "$shots" ] && cp "$work/judged.png" "$shots/play-e2e-judged.png"

step="closing after the judgement"
close_game
[ -f "$record" ] || fail "no record_easy.dat after closing"
size=$(stat -c %s "$record")
[ "$size" -eq 1668 ] || fail "record_easy.dat has $size bytes, not 1668"
read -r seikai fuseikai < <(od -An -t d4 -j 0 -N 8 "$record")
echo "record_easy.dat: SeikaiCount $seikai, FuseikaiCount $fuseikai"
[ $((seikai + fuseikai)) -eq 1 ] && [ "$seikai" -ge 0 ] && [ "$fuseikai" -ge 0 ] ||
  fail "one judged question must count once: SeikaiCount $seikai, FuseikaiCount $fuseikai"
[ -s "$settei" ] || fail "Settei_Easy.ini was not written"
grep -q '^\[Kaitoran\]' "$settei" || fail "Settei_Easy.ini holds no [Kaitoran] section"

# ---- Second start: the resume offer, answered Yes with a key, shows the saved game. ----
step="waiting for the resume offer (second start)"
start_game "$exe"
main_window=$window
dialog=""
find_dialog() {
  dialog=$(game_windows | grep -vx "$main_window" | head -n 1)
  [ -n "$dialog" ]
}
wait_for 40 "resume offer (a dialog over the game window)" find_dialog
[ -n "$shots" ] && import -window root "$shots/play-e2e-offer.png"
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || xdotool windowfocus --sync "$dialog"
xdotool key Return  # the default button, はい (Yes)

step="checking the resumed game"
gone() { [ -z "$(game_windows | grep -vx "$main_window")" ]; }
wait_for 30 "closing of the resume offer after Return" gone
restored() { shot resumed && [ "$(region_diff judged resumed "$counters")" -le 20 ]; }
poll 30 restored || fail "the counters do not show the saved game: $(region_diff judged resumed "$counters") pixels" \
  "differ from the judged game, $(region_diff first resumed "$counters") from a first start"
[ -n "$shots" ] && cp "$work/resumed.png" "$shots/play-e2e-resumed.png"

step="closing after resuming"
close_game
read -r seikai2 fuseikai2 < <(od -An -t d4 -j 0 -N 8 "$record")
[ "$seikai2" -eq "$seikai" ] && [ "$fuseikai2" -eq "$fuseikai" ] ||
  fail "saving the resumed game changed the counters to $seikai2 and $fuseikai2"
echo "play e2e: question judged and saved, resume offered and the saved game shown"
