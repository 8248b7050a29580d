#!/usr/bin/env bash
# Runs the X11 frame tests (tests/x11/X11FramesTest.cpp) on a display of their own: Xvfb at 24 bits,
# with a window manager and Qt's X11 platform, at device pixel ratios 1 and 2, and without memory
# shared with the server.
set -euo pipefail
tests=$1
source "$(dirname "$0")/../../scripts/xsession.sh"
numabe_xsession_work
numabe_fresh_home
numabe_start_display
# A window manager, for full screen.
numabe_start_wm
export QT_QPA_PLATFORM=xcb
"$tests"
QT_SCALE_FACTOR=2 "$tests"
# And with the frames in the request itself, as on a server that shares no memory with the game.
NUMABE_X11_SHARED=0 "$tests"
