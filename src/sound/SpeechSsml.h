// Turning an accent plan into SSML for espeak-ng: one pitch span per run of equal pitch.
#pragma once
#include <string>
#include <vector>

#include "sound/AccentPlan.h"

namespace numabe {

// One stretch of speech at one pitch, within one accent phrase.
struct SpeechSpan {
  std::u16string text;  // the kana espeak reads for it
  Pitch pitch = Pitch::Low;
  int phrase = 0;       // index of its phrase in the plan
  int espeakPitch = 0;  // espeak's pitch setting for it (0..100, the voice's own is 50)
};

struct SpeechScript {
  // UTF-8 SSML for espeak_ng_Synthesize with espeakSSML; empty when there is nothing to say.
  // Span i is preceded by <mark name="i"/>, so the engine reports where each span starts.
  std::string ssml;
  std::vector<SpeechSpan> spans;
  // How much faster than plain text the script is to be spoken: espeak reads every span as a
  // word of its own, and each word boundary costs time, so without this the melody would
  // make the proverb about a third longer than the same kana read as plain text.
  double rateFactor = 1.0;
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

// The time espeak spends on a word boundary, in morae; see rateFactor.
inline constexpr double kBoundaryCost = 0.6;

// The spans of a plan: the morae of a phrase in runs of equal pitch. ー, ん and っ stay in the
// span of the mora before them: espeak sets pitch on vowels only, so a span of them alone
// would keep the pitch before it, and it drops a ー that begins a word. A second ー in a row is
// written as the vowel itself. 、 and 。 between phrases are kept as pauses.
SpeechScript ScriptFromPlan(const AccentPlan& plan);

}  // namespace numabe
