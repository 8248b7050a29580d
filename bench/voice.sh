#!/usr/bin/env bash
# The voice over all built-in proverbs: pace and pauses measured from the rendered speech, then
# the phonemes espeak-ng says for each script (its -x output), searched for the sounds its
# Japanese rules used to get wrong: りゃ/りゅ/りょ as two vowels, a nasal vowel before b/p/m,
# a glottal stop for っ, and the しょう of 43 and the おもう of 161.
# Usage: bench/voice.sh   (builds build/bench/voice_figures; needs the espeak-ng command)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$here/../build
source "$here/../scripts/setup.sh"
numabe_install espeak-ng
cmake --build "$build" --target voice_figures >/dev/null
"$build/bench/voice_figures" | tail -5

phonemes=$(mktemp)
trap 'rm -f "$phonemes"' EXIT
no=0
while IFS= read -r ssml; do
  no=$((no + 1))
  printf '%d\t%s\n' "$no" "$(espeak-ng -v ja -m -q -x "$ssml" 2>/dev/null | tr '\n' ' ')" >>"$phonemes"
done < <("$build/bench/voice_figures" --ssml)

count() { grep -cE "$1" "$phonemes" || true; }
echo "proverbs spoken:                 $(wc -l <"$phonemes")"
echo "りゃ/りゅ/りょ with a second vowel: $(count "r\`_j'?,?a[aou]")"
echo "nasal vowel before b, p or m:    $(count 'u~ *,?[bpm]')"
echo "glottal stop (っ at a word end):  $(count '\?')"
echo "read as another language:        $(count '\((en|ja)\)')"
echo "43 しょう:  $(sed -n '43p' "$phonemes" | grep -oE "s\\\\,o:[^d]*d_z" || echo missing)"
echo "161 おもう: $(sed -n '161p' "$phonemes" | grep -oE ",o:? *,?m,?o *,?u" || echo missing)"
