#!/usr/bin/env bash
# The X session of the scripts that run the real game (scripts/xsession.sh): a fresh home, a display
# and a window manager that answer; at exit, the script's own steps run first (last added first),
# the window manager and the display stop, the work folder goes, and the exit status is kept.
set -uo pipefail
xsession=$(cd "$(dirname "$0")/../../scripts" && pwd)/xsession.sh
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A script that sets up a whole session, writes down what it saw and ends with status 3.
HOME=/nonexistent XDG_DATA_HOME=/nonexistent QT_QPA_PLATFORM=offscreen bash -c '
  set -euo pipefail
  source "$1"
  out=$2
  numabe_xsession_work
  numabe_at_exit "echo first added >>$out/steps"
  numabe_at_exit "echo last added >>$out/steps; false"
  numabe_fresh_home
  find "$HOME" -mindepth 1 >"$out/home_files"
  numabe_start_display 640x480x24
  numabe_start_wm
  {
    echo "work=$work"
    echo "home=$HOME"
    echo "data_home=${XDG_DATA_HOME:-}"
    echo "qpa=${QT_QPA_PLATFORM:-}"
    echo "audio=$SDL_AUDIODRIVER"
    echo "runtime_mode=$(stat -c %a "$XDG_RUNTIME_DIR")"
    echo "screen=$(xdotool getdisplaygeometry | tr " " x)"
    echo "xvfb=$numabe_xvfb_pid"
    echo "wm=$numabe_wm_pid"
  } >"$out/seen"
  exit 3
' _ "$xsession" "$out" >"$out/log" 2>&1
status=$?
value() { sed -n "s/^$1=//p" "$out/seen"; }

[ "$status" -eq 3 ] || fail "the script's exit status became $status: $(cat "$out/log")"
[ -f "$out/seen" ] || { fail "the session did not come up: $(cat "$out/log")"; exit 1; }
work=$(value work)
[ "$(value home)" = "$work/home" ] || fail "HOME is $(value home), not under the work folder $work"
[ -z "$(value data_home)" ] || fail "XDG_DATA_HOME kept the caller's $(value data_home)"
[ -z "$(value qpa)" ] || fail "the game would run offscreen (QT_QPA_PLATFORM=$(value qpa))"
[ "$(value audio)" = dummy ] || fail "SDL_AUDIODRIVER is $(value audio), not dummy"
[ "$(value runtime_mode)" = 700 ] || fail "XDG_RUNTIME_DIR has mode $(value runtime_mode)"
[ ! -s "$out/home_files" ] || fail "the fresh home is not empty: $(cat "$out/home_files")"
[ "$(value screen)" = 640x480 ] || fail "the screen is $(value screen), not 640x480"
[ ! -e "$work" ] || fail "the work folder $work is left behind"
[ "$(cat "$out/steps" 2>/dev/null | tr '\n' ,)" = "last added,first added," ] ||
  fail "the exit steps ran as: $(cat "$out/steps" 2>/dev/null | tr '\n' ,)"
# The display and the window manager are gone (allowing them a moment to end after the signal).
for name in xvfb wm; do
  pid=$(value $name)
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the $name process $pid still runs"
done

[ "$failures" -eq 0 ] || exit 1
echo "xsession: every case passed"
