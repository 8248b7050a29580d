#!/usr/bin/env bash
# The shared set-up of ./play and ./test: who may install packages, what is asked of apt-get, a
# build/ left behind by another generator or another source folder, and the clang builds' set-up.
set -uo pipefail
setup=$(cd "$(dirname "$0")/../../scripts" && pwd)/setup.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A PATH of stand-ins: dpkg-query knows only the packages in $work/installed, id reports $FAKE_UID,
# apt-get records its arguments, and sudo exists only when a test puts it there.
fake=$work/bin
mkdir -p "$fake"
for tool in grep cat; do ln -s "$(command -v "$tool")" "$fake/$tool"; done
cat >"$fake/dpkg-query" <<'SH'
#!/bin/bash
package=${!#}
grep -qx "$package" "$NUMABE_FAKE/installed" && { printf 'install ok installed'; exit 0; }
exit 1
SH
cat >"$fake/id" <<'SH'
#!/bin/bash
echo "$FAKE_UID"
SH
cat >"$fake/apt-get" <<'SH'
#!/bin/bash
echo "$*" >>"$NUMABE_FAKE/apt.log"
SH
chmod +x "$fake"/dpkg-query "$fake"/id "$fake"/apt-get
export NUMABE_FAKE=$work

# Runs numabe_install with the stand-ins only; stdout and stderr go to $work/out.
install_with() {
  local uid=$1
  shift
  : >"$work/apt.log"
  (
    export PATH=$fake FAKE_UID=$uid
    source "$setup"
    numabe_install "$@"
  ) >"$work/out" 2>&1
}

printf 'cmake\n' >"$work/installed"

# Not root and no sudo: nothing is attempted, the missing packages are named, and it fails.
if install_with 1000 cmake fonts-noto-cjk xvfb; then fail "no sudo: reported success"; fi
grep -q "apt-get install fonts-noto-cjk xvfb" "$work/out" || fail "no sudo: the message does not name the packages: $(cat "$work/out")"
grep -q "cmake" "$work/out" && fail "no sudo: an installed package was named"
[ -s "$work/apt.log" ] && fail "no sudo: apt-get was run"

# Not root and sudo refuses: the same message, and it fails.
printf '#!/bin/bash\nexit 1\n' >"$fake/sudo"
chmod +x "$fake/sudo"
if install_with 1000 fonts-noto-cjk; then fail "sudo refused: reported success"; fi
grep -q "apt-get install fonts-noto-cjk" "$work/out" || fail "sudo refused: the message does not name the package"

# Not root with a working sudo: apt-get runs through sudo.
printf '#!/bin/bash\necho "sudo $*" >>"$NUMABE_FAKE/sudo.log"\nexec "$@"\n' >"$fake/sudo"
: >"$work/sudo.log"
install_with 1000 fonts-noto-cjk || fail "with sudo: failed: $(cat "$work/out")"
grep -q "sudo apt-get install -y -qq --no-install-recommends fonts-noto-cjk" "$work/sudo.log" ||
  fail "with sudo: apt-get did not run through sudo"
rm "$fake/sudo"

# Root: only the missing packages are installed, each once, even when two lists name it.
install_with 0 cmake fonts-noto-cjk xvfb fonts-noto-cjk || fail "root: failed: $(cat "$work/out")"
grep -qx -- "install -y -qq --no-install-recommends fonts-noto-cjk xvfb" "$work/apt.log" ||
  fail "root: unexpected apt-get call: $(cat "$work/apt.log")"

# Everything installed: apt-get is not even updated.
printf 'cmake\nxvfb\n' >"$work/installed"
install_with 1000 cmake xvfb || fail "all installed: failed"
[ -s "$work/apt.log" ] && fail "all installed: apt-get was run"

# A build/ configured by another generator, or for another source folder, is configured afresh
# with Ninja and builds.
project=$work/project
mkdir -p "$project"
cat >"$project/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.22)
project(SetupProbe NONE)
add_custom_target(probe ALL COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/built)
CM
build_in_project() {
  (cd "$project" && source "$setup" && numabe_build) >"$work/out" 2>&1
}
if command -v make >/dev/null 2>&1; then
  cmake -S "$project" -B "$project/build" -G "Unix Makefiles" >/dev/null || fail "could not make a Makefile build"
else
  # Without make, a cache that names it stands for such a build.
  mkdir -p "$project/build"
  printf 'CMAKE_GENERATOR:INTERNAL=Unix Makefiles\nCMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$(cd "$project" && pwd -P)" \
    >"$project/build/CMakeCache.txt"
fi
build_in_project || fail "Makefile build: numabe_build failed: $(cat "$work/out")"
grep -q "configuring it afresh with Ninja" "$work/out" || fail "Makefile build: no word about the reconfiguration"
[ -f "$project/build/build.ninja" ] && [ -f "$project/build/built" ] || fail "Makefile build: not rebuilt with Ninja"

rm -f "$project/build/built"
build_in_project || fail "Ninja build: numabe_build failed"
grep -q "afresh" "$work/out" && fail "Ninja build: reconfigured although nothing was wrong"
[ -f "$project/build/built" ] || fail "Ninja build: did not build"

sed -i "s|^CMAKE_HOME_DIRECTORY:INTERNAL=.*|CMAKE_HOME_DIRECTORY:INTERNAL=$work/elsewhere|" "$project/build/CMakeCache.txt"
build_in_project || fail "moved build: numabe_build failed: $(cat "$work/out")"
grep -q "afresh" "$work/out" || fail "moved build: not configured afresh"

# The clang build: configured once with clang++ and the further arguments; a build folder already
# configured is left as it is.
configure_clang() {
  (cd "$project" && source "$setup" && numabe_configure_clang . build-clang "$@") >"$work/out" 2>&1
}
configure_clang -DPROBE=first || fail "clang build: numabe_configure_clang failed: $(cat "$work/out")"
cache=$project/build-clang/CMakeCache.txt
grep -q '^CMAKE_CXX_COMPILER:.*=clang++$' "$cache" || fail "clang build: not configured for clang++"
grep -q '^PROBE:.*=first$' "$cache" || fail "clang build: the further arguments did not reach cmake"
configure_clang -DPROBE=second || fail "clang build: a second call failed"
grep -q '^PROBE:.*=first$' "$cache" || fail "clang build: a configured build folder was configured again"

# The web build: configured once by emscripten's CMake with the further arguments; NODE_PATH names
# the folder of Debian's node modules that holds acorn, once however often it is asked.
if command -v emcmake >/dev/null 2>&1 && dpkg -L node-acorn >/dev/null 2>&1; then
  configure_web() {
    (cd "$project" && source "$setup" && numabe_configure_web "$@" && numabe_web_environment &&
      echo "node_path=$NODE_PATH") >"$work/out" 2>&1
  }
  modules=$(dirname "$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')")")
  NODE_PATH=/elsewhere configure_web -DPROBE=first || fail "web build: numabe_configure_web failed: $(cat "$work/out")"
  cache=$project/build-web/CMakeCache.txt
  grep -q '^CMAKE_TOOLCHAIN_FILE:.*Emscripten.cmake$' "$cache" || fail "web build: not configured by emscripten"
  grep -q '^PROBE:.*=first$' "$cache" || fail "web build: the further arguments did not reach cmake"
  grep -qx "node_path=$modules:/elsewhere" "$work/out" || fail "web build: NODE_PATH is not Debian's modules once: $(grep node_path "$work/out")"
  configure_web -DPROBE=second || fail "web build: a second call failed"
  grep -q '^PROBE:.*=first$' "$cache" || fail "web build: a configured build folder was configured again"
else
  echo "setup: the web build's cases skipped (no emscripten)"
fi

# The compiler cache: where ccache is installed, build/ is configured to compile through it with
# paths seen relative to the checkout (so other build folders of the checkout share its objects);
# where it is not, build/ is configured and built without it.
tools=$work/tools
mkdir -p "$tools"
for tool in cmake ninja sed rm; do ln -s "$(command -v "$tool")" "$tools/$tool"; done
build_with_path() {
  rm -rf "$project/build"
  (cd "$project" && unset CCACHE_BASEDIR && export PATH=$1 && source "$setup" && numabe_build &&
    echo "basedir=${CCACHE_BASEDIR:-}") >"$work/out" 2>&1
}
build_with_path "$tools" || fail "no ccache: numabe_build failed: $(cat "$work/out")"
[ -f "$project/build/built" ] || fail "no ccache: not built"
grep -q '^CMAKE_CXX_COMPILER_LAUNCHER' "$project/build/CMakeCache.txt" && fail "no ccache: configured with a launcher"
grep -qx 'basedir=' "$work/out" || fail "no ccache: CCACHE_BASEDIR was set"
printf '#!/bin/bash\nexec "$@"\n' >"$fake/ccache"
chmod +x "$fake/ccache"
build_with_path "$tools:$fake" || fail "ccache: numabe_build failed: $(cat "$work/out")"
grep -q '^CMAKE_CXX_COMPILER_LAUNCHER:.*=ccache$' "$project/build/CMakeCache.txt" || fail "ccache: not configured as the launcher"
grep -qx "basedir=$(cd "$project" && pwd -P)" "$work/out" || fail "ccache: CCACHE_BASEDIR is not the checkout: $(cat "$work/out")"
rm "$fake/ccache"

[ "$failures" -eq 0 ] || exit 1
echo "setup: every case passed"
