#!/bin/bash
# Builds the collection window's picture program and draws docs/zukan.png with it, offscreen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target zukan_shot
QT_QPA_PLATFORM=offscreen "$build/bench/zukan_shot" "$root/docs/zukan.png"
echo "wrote $root/docs/zukan.png"
