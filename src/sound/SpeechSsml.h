// Turning an accent plan into SSML for espeak-ng: one pitch span per run of equal pitch, spoken
// from phonemes at a child's pace.
#pragma once
#include <string>
#include <vector>

#include "sound/AccentPlan.h"

namespace numabe {

// One stretch of speech at one pitch, within one accent phrase.
struct SpeechSpan {
  std::u16string text;  // the morae it says, as kana
  Pitch pitch = Pitch::Low;
  int phrase = 0;       // index of its phrase in the plan
  int espeakPitch = 0;  // espeak's pitch setting for it (0..100, the voice's own is 50)
  std::string phonemes; // what espeak is given for it: its own Japanese phoneme names
};

// A script is spoken the same wherever espeak-ng runs: everything it needs is in the SSML text
// (rate, pitch, pauses, phonemes). The engine must be asked for SSML with phoneme input
// (espeakSSML | espeakPHONEMES) at its default rate, which the script's rate is a share of.
struct SpeechScript {
  // UTF-8 SSML; empty when there is nothing to say. Span i is preceded by <mark name="i"/>, so
  // the engine reports where each span starts.
  std::string ssml;
  std::vector<SpeechSpan> spans;
};

// The pitch levels, as espeak's pitch setting. A high mora is about a third (five semitones)
// above a low one; each later phrase of a sentence is a little lower, down to a floor where the
// voice still sounds clear.
inline constexpr int kLowPitch = 45;
inline constexpr int kHighRise = 25;
inline constexpr int kDeclinationStep = 3;
inline constexpr int kLowestPitch = 30;
// espeak's pitch range (its own rise and fall within a word, 50 by default): kept small so that
// the accent, not the voice's own melody, shapes the proverb.
inline constexpr int kPitchRange = 20;

// The pace, as a share of espeak's default rate: about five and a half morae a second, the
// pace of speech meant for young children.
inline constexpr int kRatePercent = 103;
// The pauses between phrases, in milliseconds: after 、, after 。 and at a phrase break.
inline constexpr int kShortPauseMs = 400;
inline constexpr int kLongPauseMs = 700;
inline constexpr int kPhraseBreakMs = 80;

// The spans of a plan: the morae of a phrase in runs of equal pitch, so that the pitch turns on
// the mora the plan says, ー and ん included; っ goes with the mora after it, as the first half
// of its consonant. Each span is given to espeak as phonemes (its Japanese rules read りゃ as
// two vowels, ん before b, p and m as a nasal vowel, っ at a word's end as a glottal stop, and
// make ー and the う after ょ hardly longer), every mora with the same stress, so that morae
// keep an even length. Pauses stand between phrases as espeak's pause phonemes.
SpeechScript ScriptFromPlan(const AccentPlan& plan);

// The phonemes of one phrase's morae, one entry per mora, in espeak-ng's names for its Japanese
// voice; what a mora sounds like may depend on the morae around it (ん, っ, ー).
std::vector<std::string> PhrasePhonemes(const std::vector<Mora>& morae);

}  // namespace numabe
