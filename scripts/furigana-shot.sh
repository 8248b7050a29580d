#!/bin/bash
# Builds the furigana picture program and draws a completed 臥薪嘗胆 with it, offscreen, as the game
# window paints it: docs/furigana.png at pixel ratio 1 and docs/furigana-fullscreen.png scaled to a
# 1920 x 1080 full screen (the ratio-2 and focused pictures stay in the work folder).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target furigana_shot numabe_assets
QT_QPA_PLATFORM=offscreen "$build/bench/furigana_shot" "$work/furigana"
# At most 256 colours keeps the pictures small.
convert "$work/furigana-ratio1.png" -colors 256 -strip "PNG8:$root/docs/furigana.png"
convert "$work/furigana-fullscreen.png" -colors 256 -strip "PNG8:$root/docs/furigana-fullscreen.png"
echo "wrote $root/docs/furigana.png and $root/docs/furigana-fullscreen.png"
