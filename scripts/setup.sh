# Shared by ./play and ./test: installs the Debian packages that are missing, then configures and builds.
# Sourced, not run: it defines functions only.

numabe_packages_build=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-qpa-plugins libsdl2-mixer-dev
  libespeak-ng-dev libgtest-dev libgmock-dev libbenchmark-dev)
numabe_packages_run=(fonts-noto-cjk espeak-ng-data libsdl2-mixer-2.0-0)
numabe_packages_test=(xvfb xauth xdotool imagemagick x11-utils sox)

# Installs the named packages that are not installed yet (apt-get; sudo when not root).
numabe_install() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures build/ once and builds the given targets (all when none are given).
numabe_build() {
  if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  if [ $# -eq 0 ]; then
    cmake --build build
  else
    cmake --build build --target "$@"
  fi
}
