#!/usr/bin/env bash
# cmake --install into a fresh prefix: the program in bin/ under the package's name, its Data
# folder in share/numabe-tokagesan/, the desktop entry, the metainfo and the icons where a desktop
# looks for them, the manual page and the copyright file; then the installed program, run under
# Xvfb, finds its Data folder there.
set -euo pipefail
build=$1
app_id=$2
e2e=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
expect_file() {
  [ -f "$prefix/$1" ] || { echo "not installed: $1"; failures=$((failures + 1)); }
}
program=numabe-tokagesan
expect_file bin/$program
[ -x "$prefix/bin/$program" ] || { echo "the program is not executable"; failures=$((failures + 1)); }
# Every file the build made in Data, and nothing of the build's own bookkeeping.
while IFS= read -r -d '' made; do
  expect_file "share/numabe-tokagesan/Data/${made#"$build/Data/"}"
done < <(find "$build/Data" -type f ! -name '.*' -print0)
[ -z "$(find "$prefix/share/numabe-tokagesan/Data" -name '.*')" ] || { echo "hidden build files were installed"; failures=$((failures + 1)); }

desktop=share/applications/$app_id.desktop
expect_file "$desktop"
expect_file "share/metainfo/$app_id.metainfo.xml"
# The entry starts the installed program and names an icon the theme has at every size.
grep -qx "Exec=$program" "$prefix/$desktop" || { echo "the desktop entry does not start $program"; failures=$((failures + 1)); }
icon=$(sed -n 's/^Icon=//p' "$prefix/$desktop")
for size in 32 48 64 128 256; do
  png="share/icons/hicolor/${size}x${size}/apps/$icon.png"
  expect_file "$png"
  if [ -f "$prefix/$png" ]; then
    got=$(identify -format '%wx%h' "$prefix/$png")
    [ "$got" = "${size}x${size}" ] || { echo "$png is $got"; failures=$((failures + 1)); }
  fi
done
# The manual page, compressed, and the copyright and changelog files of the package's name.
expect_file share/man/man6/$program.6.gz
expect_file share/doc/$program/copyright
expect_file share/doc/$program/changelog.gz
if [ -f "$prefix/share/man/man6/$program.6.gz" ]; then
  gzip -t "$prefix/share/man/man6/$program.6.gz" || { echo "the manual page is not gzip"; failures=$((failures + 1)); }
fi
[ "$failures" -eq 0 ] || exit 1
# The installed tree as a software centre reads it: metainfo, desktop entry and icon together.
appstreamcli validate-tree --no-net "$prefix"
echo "install: every file in place"

bash "$e2e" "$prefix/bin/$program"
