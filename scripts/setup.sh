# Shared by ./play and ./test: installs the Debian packages that are missing, then configures and builds;
# also the clang configuration of the sanitizer build and the fuzz build.
# Sourced, not run: it defines functions only.

# To build: the compiler and tools (with a compiler cache, so that the package build and later
# builds reuse what build/ compiled), the libraries the game links, GoogleTest and Google
# Benchmark, the Japanese font the asset tool draws the pictures' lettering with, and the python
# that asks glibc's iconv for the CP932 tables (tools/cp932_tables).
numabe_packages_build=(cmake ninja-build g++ ccache pkg-config qt6-base-dev libxcb1-dev libxcb-shm0-dev libsdl2-mixer-dev libespeak-ng-dev libzip-dev
  libgtest-dev libbenchmark-dev fonts-noto-cjk python3)
# To run: the font of the window's texts, the speech engine and its voices, and the sound libraries
# (the game loads them at run time, so they are named here rather than left to the -dev packages).
numabe_packages_run=(fonts-noto-cjk libespeak-ng1 espeak-ng-data libsdl2-2.0-0 libsdl2-mixer-2.0-0 libzip4)
# To make the Debian package (./package): the packager's dependency finder (dpkg-shlibdeps) and the
# file-type probe it is fed by.
numabe_packages_package=(dpkg-dev file)
# To test and measure: a virtual X display (xvfb-run wants xauth), a session bus of its own, a
# small window manager and its remote control (to close the window the way a desktop does), a
# mouse and keyboard driven from outside, screenshots and their pixels, the checkers of the desktop
# entry and the AppStream metainfo, clang with its sanitizer and libFuzzer libraries for the
# sanitizer build and the fuzz targets, with llvm-symbolizer (llvm-14, which clang only recommends)
# so that their reports name the lines, python3 for bench/paint_ratios.sh, the espeak-ng command
# whose phoneme output bench/voice.sh reads, and for the Debian package: what makes it and
# Debian's package checker.
numabe_packages_test=(xvfb xauth dbus-daemon openbox wmctrl xdotool imagemagick desktop-file-utils appstream clang
  espeak-ng libclang-rt-14-dev llvm-14 python3 "${numabe_packages_package[@]}" lintian)

# To build for the browser (build-web/): Debian's emscripten (it brings node, and its JavaScript
# optimiser needs acorn from Debian's node modules) and GoogleTest's sources for the engine's tests;
# for espeak-ng built from Debian's source (scripts/web-espeak.sh): dpkg-source to unpack it, and a
# native compiler and cmake for the build that compiles its voice data; and the font the page's
# cut-down font is made from with fontTools (its WOFF2 needs brotli).
numabe_packages_web=(emscripten node-acorn libgtest-dev dpkg-dev gcc cmake fonts-noto-cjk python3-fonttools
  python3-brotli)
# To test in the browser: Debian's chromium, driven headless.
numabe_packages_web_test=(chromium)
# To see what holds the game's memory over a long session (bench/memory_soak.sh, when asked to run
# the game under it): a heap profiler and its report.
numabe_packages_bench=(heaptrack)

# Installs the named packages that are not installed yet (apt-get; sudo when not root). Without
# root and without a working sudo it names the missing packages and fails.
numabe_install() {
  local missing=()
  local p
  for p in "$@"; do
    [[ " ${missing[*]} " == *" $p "* ]] && continue
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      numabe_ask_for_packages "${missing[@]}"
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  if ! "${sudo[@]}" apt-get update -qq ||
     ! DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    numabe_ask_for_packages "${missing[@]}"
    return 1
  fi
}

# Tells which packages are missing and how an administrator installs them.
numabe_ask_for_packages() {
  {
    echo "These Debian packages are missing and could not be installed: $*"
    echo "Please have them installed (as root), then run this command again:"
    echo "  apt-get install $*"
  } >&2
}

# Configures build/ once and builds the given targets (all when none are given). A build/ made
# by another generator (such as Unix Makefiles) or for another source folder is configured
# afresh for Ninja; the files it built are left in place and overwritten as the build goes on.
numabe_build() {
  numabe_use_ccache
  local cache=build/CMakeCache.txt
  if [ -f "$cache" ]; then
    local generator home
    generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
    home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
    if [ "$generator" != "Ninja" ] || [ "$home" != "$(pwd -P)" ]; then
      echo "build/ was configured ${generator:+with $generator }for ${home:-another folder}; configuring it afresh with Ninja."
      rm -rf "$cache" build/CMakeFiles
    fi
  fi
  if [ ! -f build/build.ninja ] || [ ! -f "$cache" ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      ${NUMABE_CCACHE:+-DCMAKE_CXX_COMPILER_LAUNCHER=ccache}
  fi
  if [ $# -eq 0 ]; then
    cmake --build build
  else
    cmake --build build --target "$@"
  fi
}

# The compiler cache sees paths relative to the checkout and ignores the build folder's own name,
# so build/ and build-deb/ (the Debian package's build) share their objects.
numabe_use_ccache() {
  command -v ccache >/dev/null 2>&1 || return 0
  NUMABE_CCACHE=1
  export CCACHE_BASEDIR CCACHE_NOHASHDIR=1
  CCACHE_BASEDIR=$(pwd -P)
}

# Configures a clang build of the CMake project in SOURCE into BUILD, once (a BUILD already
# configured is left as it is): Ninja, clang++, the compiler cache when there is one; the further
# arguments go to cmake. Used by scripts/sanitized_tests.sh and fuzz/run.sh.
numabe_configure_clang() {
  local source=$1 build=$2
  shift 2
  numabe_use_ccache
  [ -f "$build/build.ninja" ] && return 0
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    ${NUMABE_CCACHE:+-DCMAKE_CXX_COMPILER_LAUNCHER=ccache} "$@"
}

# Configures build-web/ once for the browser: emscripten's CMake (emcmake), Ninja, the compiler
# cache when there is one; the further arguments go to cmake. The engine's tests there read the
# pictures and sounds of the desktop build's build/Data (emscripten cannot run the Qt asset tool).
# Emscripten's own ports download their sources, so the build uses none.
numabe_configure_web() {
  numabe_use_ccache
  numabe_web_environment
  [ -f build-web/build.ninja ] && return 0
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O2" \
    -DNUMABE_BENCHMARKS=OFF -DNUMABE_TEST_DATA_DIR="$(pwd -P)/build/Data" \
    ${NUMABE_CCACHE:+-DCMAKE_CXX_COMPILER_LAUNCHER=ccache} "$@"
}

# Builds the given targets in build-web/ (all when none are given), configuring it first.
numabe_build_web() {
  numabe_configure_web
  if [ $# -eq 0 ]; then
    cmake --build build-web
  else
    cmake --build build-web --target "$@"
  fi
}

# The node that emscripten runs does not search the folder of Debian's node modules, where its
# acorn is: NODE_PATH names that folder.
numabe_web_environment() {
  local acorn
  acorn=$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn/package.json$') || true
  [ -n "$acorn" ] || return 0
  local modules
  modules=$(dirname "$(dirname "$acorn")")
  case ":${NODE_PATH:-}:" in
    *":$modules:"*) ;;
    *) export NODE_PATH="$modules${NODE_PATH:+:$NODE_PATH}" ;;
  esac
}
