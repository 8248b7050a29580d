#!/usr/bin/env bash
# Builds espeak-ng for the browser from Debian's source package: a worker script with its
# WebAssembly and the Japanese voice's data built in, for pages whose browser has no Japanese voice.
#
#   scripts/web-espeak.sh OUT_DIR     (writes OUT_DIR/espeak-ng.js and OUT_DIR/espeak-ng.wasm)
#
# The source comes from Debian's archive through apt (a source list of its own under
# build-web/espeak/apt, so the machine's apt configuration is left alone; apt checks the archive's
# signature and every file's checksum). The voice data is compiled from that source by a native
# build of the same version, so the library and its data always match. Everything is kept under
# build-web/espeak/ and built only once; a second run only copies the result.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd -P)
out=${1:?usage: scripts/web-espeak.sh OUT_DIR}

# Debian's espeak-ng source, pinned: the build below and its tests were made against this one.
suite=trixie
version=1.52.0+dfsg-5
upstream=1.52.0+dfsg
work=${NUMABE_ESPEAK_WORK:-$root/build-web/espeak}
stamp=$work/web/.built-$version
jobs=${NUMABE_JOBS:-4}

fetch_source() {
  local apt=$work/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$work/src"
  cat >"$apt/espeak.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  local opts=(-q -o "Dir::Etc::SourceList=$apt/espeak.sources" -o "Dir::Etc::SourceParts=$apt/none"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  # As root, apt would hand the download to its own user, who cannot write into this folder.
  [ "$(id -u)" -eq 0 ] && opts+=(-o "APT::Sandbox::User=root")
  apt-get "${opts[@]}" update
  (cd "$work/src" && apt-get "${opts[@]}" source --download-only "espeak-ng=$version")
  rm -rf "$work/src/espeak-ng-$upstream"
  (cd "$work/src" && dpkg-source --no-check -x "espeak-ng_$version.dsc" "espeak-ng-$upstream")
}

# The options both builds share: no audio output of its own, no sonic, no mbrola, no threads. The
# SONIC_ settings only stop its build from cloning sonic's sources when no libsonic is installed.
espeak_options=(-DSONIC_LIB=unused -DSONIC_INC=unused -DFETCHCONTENT_FULLY_DISCONNECTED=ON -DBUILD_SHARED_LIBS=OFF -DUSE_ASYNC=OFF -DUSE_LIBPCAUDIO=OFF -DUSE_LIBSONIC=OFF
  -DUSE_MBROLA=OFF -DUSE_KLATT=ON -DUSE_SPEECHPLAYER=ON -DESPEAK_BUILD_MANPAGES=OFF -DBUILD_TESTING=OFF)

# The phoneme tables, the intonations and the Japanese dictionary, compiled by a native espeak-ng
# of the same source into data/espeak-ng-data: only what the Japanese voice reads.
compile_data() {
  local src=$1 native=$work/native data=$work/data
  cmake -S "$src" -B "$native" -DCMAKE_BUILD_TYPE=Release "${espeak_options[@]}" >/dev/null
  cmake --build "$native" --target espeak-ng-bin -j"$jobs"
  rm -rf "$data"
  mkdir -p "$data/espeak-ng-data/lang/jpx" "$data/espeak-ng-data/voices" "$data/dictsource"
  cp "$src/espeak-ng-data/lang/jpx/ja" "$data/espeak-ng-data/lang/jpx/"
  # The compiler reads the phoneme sources beside the data folder it writes.
  cp -r "$src/phsource" "$data/"
  local bin=$native/src/espeak-ng
  (cd "$data/phsource" && ESPEAK_DATA_PATH=$data "$bin" --compile-intonations >/dev/null)
  (cd "$data/phsource" && ESPEAK_DATA_PATH=$data "$bin" --compile-phonemes >/dev/null)
  cp "$src/dictsource"/ja_* "$data/dictsource/"
  (cd "$data/dictsource" && ESPEAK_DATA_PATH=$data "$bin" --compile=ja >/dev/null)
  rm -f "$data/espeak-ng-data/phondata-manifest"
  for f in phontab phonindex phondata intonations ja_dict; do
    [ -s "$data/espeak-ng-data/$f" ] || { echo "espeak-ng data: $f was not made" >&2; return 1; }
  done
}

build_web() {
  local src=$1 web=$work/web
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  emcmake cmake -S "$src" -B "$web" -DCMAKE_BUILD_TYPE=Release "${espeak_options[@]}" >/dev/null
  cmake --build "$web" --target espeak-ng -j"$jobs"
  local libs=("$web/src/libespeak-ng/libespeak-ng.a" "$web/src/ucd-tools/libucd.a")
  [ -f "$web/src/speechPlayer/libspeechPlayer.a" ] && libs+=("$web/src/speechPlayer/libspeechPlayer.a")
  # One module for a worker, its data in memory from the start (nothing to fetch besides the two
  # files), growing its memory for a long text.
  em++ -O2 -std=c++20 -I"$src/src/include" -I"$root/src" "$root/src/web/espeak/EspeakWorker.cpp" "$root/src/sound/EspeakOutput.cpp" "${libs[@]}" \
    -o "$web/espeak-ng.js" \
    -sMODULARIZE=1 -sEXPORT_NAME=createEspeak -sENVIRONMENT=worker,node -sALLOW_MEMORY_GROWTH=1 \
    -sEXPORTED_FUNCTIONS=_numabe_espeak_init,_numabe_espeak_synth,_numabe_espeak_samples,_numabe_espeak_mark_count,_numabe_espeak_mark_name,_numabe_espeak_mark_sample,_malloc,_free \
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAP16 \
    --embed-file "$work/data/espeak-ng-data@/espeak-ng-data"
  touch "$stamp"
}

if [ ! -f "$stamp" ] || [ "$root/src/web/espeak/EspeakWorker.cpp" -nt "$stamp" ] ||
   [ "$root/src/sound/EspeakOutput.cpp" -nt "$stamp" ]; then
  src=$work/src/espeak-ng-$upstream
  [ -f "$src/CMakeLists.txt" ] || fetch_source
  [ -s "$work/data/espeak-ng-data/ja_dict" ] || compile_data "$src"
  build_web "$src"
fi
mkdir -p "$out"
cp "$work/web/espeak-ng.js" "$work/web/espeak-ng.wasm" "$out/"
