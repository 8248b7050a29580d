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
# The package is installed system-wide: two runs on one machine (two build folders, say) would
# install and remove it under each other, so they take turns.
exec 9>"${TMPDIR:-/tmp}/$name-package-test.lock"
flock -w 1100 9 || { echo "package test FAILED: another package test on this machine held its turn for too long"; exit 1; }
status_of() { dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true; }
# A package of the game installed by the machine's owner is theirs: the test would remove it.
case "$(status_of)" in
  "" | not-installed) ;;
  *) skip "$name is already on this machine ($(status_of)); the test would remove it" ;;
esac

source "$source_dir/scripts/xsession.sh"
source "$source_dir/scripts/gamewindow.sh"
numabe_xsession_work
game_pid=""
installed=""
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q)
# A failed run leaves nothing installed behind.
numabe_at_exit '[ -n "$installed" ] && "${apt[@]}" purge "$name" >/dev/null 2>&1'
numabe_at_exit '[ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null'

step="setting up"
fail() {
  echo "package test FAILED while $step: $*"
  if [ -n "$game_pid" ] && [ -n "${window:-}" ]; then
    import -window root "$work/failure.png" 2>/dev/null && [ -n "$shots" ] && cp "$work/failure.png" "$shots/package-failure.png"
  fi
  [ -f "$work/game.log" ] && sed 's/^/  game says: /' "$work/game.log"
  exit 1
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
# What the program links (found by dpkg-shlibdeps), the sound and speech libraries it opens itself
# once the window is up, and the data, fonts and Qt plugins it reads at run time.
for needed in libqt6widgets6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libespeak-ng1 espeak-ng-data fonts-noto-cjk qt6-qpa-plugins; do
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
numabe_fresh_home
data="$HOME/Documents/ゆうぐれ木箱堂/NumabeTokagesanData"

step="starting the display"
numabe_start_display || fail "Xvfb did not start"
numabe_start_wm || fail "no window manager"

step="waiting for the title window"
start_game /usr/games/$name
wait_for 40 "prompt in the message bar after the title demonstration" message_shown
cp "$work/now.png" "$work/title.png"
[ -n "$shots" ] && cp "$work/title.png" "$shots/package-title.png"
# The installed Data folder was found: the evening sky of the background picture shows at the top
# left (without it the window falls back to a plain dark green).
sky=$(convert "$work/title.png" -crop 100x40+20+40 -format '%[fx:round(255*mean.g)] %[fx:round(255*mean.b)]' info:)
read -r sky_green sky_blue <<<"$sky"
[ "$sky_blue" -gt $((sky_green + 20)) ] || fail "no background picture (green $sky_green, blue $sky_blue): Data was not found"

step="posing a question"
click 628 422  # 出題
# A question fills the board with kana and sets the counters (the free hints of the question).
posed() { shot now && [ "$(region_diff title now "$board")" -gt 5000 ] && [ "$(region_diff title now "$counters")" -gt 50 ]; }
wait_for 30 "new board after clicking 出題" posed
[ -n "$shots" ] && cp "$work/now.png" "$shots/package-question.png"

step="closing through the window manager"
close_game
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
