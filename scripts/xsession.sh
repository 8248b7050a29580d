# A desktop of its own for a script that runs the real game: a work folder, a fresh home (nothing
# saved, no settings), a virtual X display (Xvfb) on a free display number, a window manager when
# asked for, and a clean-up at exit that stops them and removes the work folder. Used by the
# end-to-end and package tests, the screenshot scripts and the measuring scripts under bench/.
# Sourced, not run: it defines functions only.
#
#   numabe_xsession_work         makes the work folder $work and sets the EXIT trap that cleans up
#   numabe_at_exit COMMAND       runs COMMAND at exit before the display stops (last added, first run)
#   numabe_fresh_home            HOME and the XDG folders under $work, SDL's dummy audio driver, a
#                                session bus of its own
#   numabe_start_display [SIZE]  Xvfb with one screen of SIZE (default 1024x768x24); exports DISPLAY
#   numabe_start_wm              a window manager (openbox), waited for until it answers
#   numabe_game_desktop NAME [SIZE]
#                                all of these for a script that shows the real game on screen: the
#                                game it starts ($game_pid) is stopped at exit, $data is the fresh
#                                home's data folder, and fail MESSAGE ends the script with NAME, the
#                                message and what the game said ($work/game.log)
# The display, the window manager and the session bus write their logs to $work/xvfb.log,
# $work/wm.log and $work/bus.log.

numabe_xsession_work() {
  work=$(mktemp -d)
  numabe_exit_steps=()
  numabe_xvfb_pid=""
  numabe_wm_pid=""
  numabe_bus_pid=""
  trap numabe_xsession_cleanup EXIT
}

numabe_at_exit() {
  numabe_exit_steps=("$1" "${numabe_exit_steps[@]}")
}

# The script's own steps first (they may still need the display), then the window manager, the
# display and the work folder. The script's exit status stays what it was.
numabe_xsession_cleanup() {
  local step
  for step in "${numabe_exit_steps[@]}"; do
    eval "$step" || true
  done
  [ -n "$numabe_wm_pid" ] && kill "$numabe_wm_pid" 2>/dev/null || true
  [ -n "$numabe_bus_pid" ] && kill "$numabe_bus_pid" 2>/dev/null || true
  [ -n "$numabe_xvfb_pid" ] && kill "$numabe_xvfb_pid" 2>/dev/null || true
  [ -n "${work:-}" ] && rm -rf "$work"
  return 0
}

# A home with nothing in it: the documents folder is not even made. The other XDG folders are
# unset, so they default to their places under this home. The game is shown on the X display, not
# offscreen, and plays its sounds to SDL's dummy driver unless another one is asked for.
numabe_fresh_home() {
  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
  unset XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME QT_QPA_PLATFORM
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  numabe_session_bus
}

# A D-Bus session bus of this desktop's own, as a real one has. Without one, Qt's accessibility
# looks for the desktop's bus and libdbus may try to start one for the display, which can leave a
# slow (sanitized) game waiting for it at start-up; the caller's own bus is never used either.
# With no dbus-daemon, the address names a socket that is not there, so the look-up fails at once.
numabe_session_bus() {
  local socket=$XDG_RUNTIME_DIR/bus _
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$socket
  unset AT_SPI_BUS_ADDRESS
  command -v dbus-daemon >/dev/null 2>&1 || return 0
  dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" >"$work/bus.log" 2>&1 &
  numabe_bus_pid=$!
  for _ in $(seq 1 100); do
    [ -S "$socket" ] && return 0
    sleep 0.1
  done
  echo "the session bus did not start within 10 s:" >&2
  cat "$work/bus.log" >&2
  return 1
}

# Xvfb picks a free display number and tells it through a pipe (-displayfd), so several sessions
# may run at once.
numabe_start_display() {
  local size=${1:-1024x768x24} display_no
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  numabe_xvfb_pid=$!
  if ! read -r -t 20 display_no <&3; then
    exec 3>&-
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  exec 3>&-
  export DISPLAY=:$display_no
}

# The screenshot scripts' desktop: one display of SIZE with a window manager, which gives a dialog
# of the game (the resume offer, the collection window) the keyboard focus.
numabe_game_desktop() {
  numabe_desktop_name=$1
  numabe_xsession_work
  game_pid=""
  numabe_at_exit '[ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null'
  fail() {
    echo "$numabe_desktop_name: $*" >&2
    [ -f "$work/game.log" ] && sed 's/^/  game says: /' "$work/game.log" >&2
    exit 1
  }
  numabe_fresh_home
  data="$HOME/Documents/ゆうぐれ木箱堂/NumabeTokagesanData"
  numabe_start_display "${2:-}"
  numabe_start_wm
}

# A real window manager, so that closing a window is its request and dialogs get the keyboard focus.
numabe_start_wm() {
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  numabe_wm_pid=$!
  local _
  for _ in $(seq 1 100); do
    wmctrl -m >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "the window manager did not answer within 20 s:" >&2
  cat "$work/wm.log" >&2
  return 1
}
