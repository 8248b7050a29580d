#!/usr/bin/env bash
# End to end as a Debian user: ./package makes the .deb, lintian finds no error or warning in it,
# apt-get installs it, the game started from /usr/games under Xvfb and a window manager in a fresh
# home shows its title window and poses a question when 出題 is clicked, and closes through the
# window manager; then apt-get removes and purges the package, every file it brought is gone, and
# the saved games in the home folder are untouched.
# Installing a package needs root (or sudo without a password); without it the test is skipped
# (exit code 77).
# Usage: package_test.sh SOURCE_DIR BUILD_DIR [COMPILER_LAUNCHER]
#   The package is built in BUILD_DIR-deb (beside BUILD_DIR, so a compiler cache finds the same
#   relative paths), with COMPILER_LAUNCHER (such as ccache) when given.
set -euo pipefail
source_dir=$1
build=$2
launcher=${3:-}
shots=${NUMABE_SHOT_DIR:-}
name=numabe-tokagesan
app_id=jp.yuugurekibakodo.NumabeTokagesan

skip() {
  echo "package test SKIPPED: $*"
  exit 77
}
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
  else
    skip "installing and removing a Debian package needs root or sudo without a password, and this user ($(id -un)) has neither"
  fi
fi
for tool in apt-get dpkg-query dpkg-deb lintian Xvfb openbox wmctrl xdotool import; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing (scripts/setup.sh installs it with the test packages)"
done
status_of() { dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true; }
# A package of the game installed by the machine's owner is theirs: the test would remove it.
case "$(status_of)" in
  "" | not-installed) ;;
  *) skip "$name is already on this machine ($(status_of)); the test would remove it" ;;
esac

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
game_pid=""
installed=""
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q)
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  # A failed run leaves nothing installed behind.
  [ -n "$installed" ] && "${apt[@]}" purge "$name" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

step="setting up"
fail() {
  echo "package test FAILED while $step: $*"
  if [ -n "$game_pid" ] && [ -n "${window:-}" ]; then
    import -window root "$work/failure.png" 2>/dev/null && [ -n "$shots" ] && cp "$work/failure.png" "$shots/package-failure.png"
  fi
  [ -f "$work/game.log" ] && sed 's/^/  game says: /' "$work/game.log"
  exit 1
}
# Polls a command every 0.2 s until it succeeds; false after the timeout. The game ending
# meanwhile is a failure.
poll() {
  local seconds=$1
  shift
  for _ in $(seq 1 $((seconds * 5))); do
    "$@" && return 0
    [ -z "$game_pid" ] || kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly"
    sleep 0.2
  done
  return 1
}
wait_for() {
  local seconds=$1 what=$2
  shift 2
  poll "$seconds" "$@" || fail "no $what within $seconds s"
}

# ---- The package: made, named, checked. ----
step="making the package"
CMAKE_CXX_COMPILER_LAUNCHER=$launcher "$source_dir/package" "$build-deb" >"$work/package.log" 2>&1 ||
  { cat "$work/package.log"; fail "./package failed"; }
deb=$(tail -n 1 "$work/package.log")
[ -f "$deb" ] || { cat "$work/package.log"; fail "./package named no package file"; }
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$(basename "$deb")" = "${name}_${version}_${arch}.deb" ] || fail "the package file is named $(basename "$deb")"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# What the program links (found by dpkg-shlibdeps) and what it loads at run time.
for needed in libqt6widgets6 libsdl2-mixer-2.0-0 libespeak-ng1 espeak-ng-data fonts-noto-cjk qt6-qpa-plugins; do
  tr ',' '\n' <<<"$depends" | grep -q "^ *$needed\b" || fail "the package does not depend on $needed"
done

step="checking the package with lintian"
# Errors and warnings fail; the remaining notes (informational) are shown.
lintian_status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings (exit status $lintian_status)"

# ---- Installed with apt-get: every file where Debian puts a game's. ----
step="installing the package"
installed=yes
"${apt[@]}" install "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install failed"; }
[ "$(status_of)" = installed ] || fail "dpkg says the package is $(status_of)"
dpkg-query -L "$name" >"$work/files"
for path in /usr/games/$name /usr/share/games/$name/Data/background.png /usr/share/applications/$app_id.desktop \
  /usr/share/metainfo/$app_id.metainfo.xml /usr/share/icons/hicolor/256x256/apps/$app_id.png \
  /usr/share/man/man6/$name.6.gz /usr/share/doc/$name/copyright; do
  grep -qx "$path" "$work/files" || fail "the package holds no $path"
  [ -f "$path" ] || fail "$path was not installed"
done
[ -x /usr/games/$name ] || fail "/usr/games/$name is not executable"
grep -qx "Exec=$name" /usr/share/applications/$app_id.desktop || fail "the desktop entry does not start $name"
# The manual page is found by man and tells the keys and where the saved games are.
manual=$(MANPAGER=cat MANWIDTH=100 man 6 "$name" 2>/dev/null) || fail "man 6 $name finds no page"
grep -q F11 <<<"$manual" || fail "the manual page does not tell F11"
grep -q NumabeTokagesanData <<<"$manual" || fail "the manual page does not tell where the saved games are"

# ---- Played: a fresh home, Xvfb, a window manager; the installed program from /usr/games. ----
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
export SDL_AUDIODRIVER=dummy
data="$HOME/Documents/ゆうぐれ木箱堂/NumabeTokagesanData"

step="starting the display"
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display_no <&3 || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=:$display_no
openbox --sm-disable >"$work/wm.log" 2>&1 &
wm_pid=$!
wait_for 20 "window manager" wmctrl -m >/dev/null 2>&1

message_bar=570x50+0+530  # regions of the 778 x 580 client area
board=560x450+0+80
counters=150x92+515+0
shot() { import -window "$window" "$work/$1.png"; }
crop() { convert "$work/$1.png" -crop "$2" +repage "$work/$1.crop.png"; }
region_diff() {
  crop "$1" "$3"
  crop "$2" "$3"
  compare -metric AE -fuzz 10% "$work/$1.crop.png" "$work/$2.crop.png" null: 2>&1 | cut -d' ' -f1 || true
}
# The message bar shows text (bright letters) once the title demonstration has ended.
message_shown() {
  shot now
  local brightest
  brightest=$(convert "$work/now.png" -crop "$message_bar" -colorspace Gray -format '%[fx:maxima]' info:)
  awk -v b="$brightest" 'BEGIN { exit !(b > 0.8) }'
}
find_window() {
  window=$(xdotool search --onlyvisible --name 'ぬまべのとかげさん' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ]
}

step="waiting for the title window"
/usr/games/$name >"$work/game.log" 2>&1 &
game_pid=$!
window=""
wait_for 20 "game window" find_window
wait_for 40 "prompt in the message bar after the title demonstration" message_shown
cp "$work/now.png" "$work/title.png"
[ -n "$shots" ] && cp "$work/title.png" "$shots/package-title.png"
# The installed Data folder was found: the evening sky of the background picture shows at the top
# left (without it the window falls back to a plain dark green).
sky=$(convert "$work/title.png" -crop 100x40+20+40 -format '%[fx:round(255*mean.g)] %[fx:round(255*mean.b)]' info:)
read -r sky_green sky_blue <<<"$sky"
[ "$sky_blue" -gt $((sky_green + 20)) ] || fail "no background picture (green $sky_green, blue $sky_blue): Data was not found"

step="posing a question"
xdotool mousemove --window "$window" 628 422 click 1  # 出題
# A question fills the board with kana and sets the counters (the free hints of the question).
posed() { shot now && [ "$(region_diff title now "$board")" -gt 5000 ] && [ "$(region_diff title now "$counters")" -gt 50 ]; }
wait_for 20 "new board after clicking 出題" posed
[ -n "$shots" ] && cp "$work/now.png" "$shots/package-question.png"

step="closing through the window manager"
wmctrl -i -c "$(printf '0x%x' "$window")" || fail "wmctrl could not ask to close the window"
for _ in $(seq 1 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not close within 10 s of the close request"
game_status=0
wait "$game_pid" || game_status=$?
game_pid=""
[ "$game_status" -eq 0 ] || fail "the game exited with status $game_status"
[ -f "$data/record_easy.dat" ] || fail "closing saved no game in $data"
(cd "$HOME" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/home.before"
echo "saved in the home folder: $(wc -l <"$work/home.before") files"

# ---- Removed, then purged: nothing of the package is left, the player's files are. ----
# What the package brought that must go: its files, and its folders unless another package owns
# them too or something else lives in them.
left_behind() {
  local path
  while IFS= read -r path; do
    [ "$path" = /. ] && continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
      dpkg-query -S "$path" >/dev/null 2>&1 && continue
      [ -n "$(ls -A "$path")" ] && continue
      echo "$path"
    elif [ -e "$path" ] || [ -L "$path" ]; then
      echo "$path"
    fi
  done <"$work/files"
}
step="removing the package"
# While installed, the package's files are all there to be found.
present=$(left_behind)
grep -qx "/usr/games/$name" <<<"$present" || fail "the check for files left behind does not see /usr/games/$name"
"${apt[@]}" remove "$name" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get remove failed"; }
left=$(left_behind)
[ -z "$left" ] || fail "apt-get remove left behind: $left"
for folder in /usr/share/games/$name /usr/share/doc/$name; do
  [ ! -e "$folder" ] || fail "apt-get remove left $folder"
done
# The package has no configuration files, so removing it already made dpkg forget it; were any
# left, purging takes them.
step="purging the package"
if [ "$(status_of)" = config-files ]; then
  "${apt[@]}" purge "$name" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge failed"; }
fi
case "$(status_of)" in
  "" | not-installed) installed="" ;;
  *) fail "dpkg still knows the package after purging: $(status_of)" ;;
esac
left=$(left_behind)
[ -z "$left" ] || fail "apt-get purge left behind: $left"

step="checking the home folder"
(cd "$HOME" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/home.after"
diff "$work/home.before" "$work/home.after" || fail "the files in the home folder changed"
echo "package test: made, lintian-clean, installed, played, closed, removed and purged; saved games kept"
