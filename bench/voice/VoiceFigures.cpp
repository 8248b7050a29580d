// The voice's figures over the whole catalogue, measured from the rendered speech: pace in morae
// a second, the pauses at 、, 。 and phrase breaks, and how far high spans rise above their
// low neighbours. With --ssml it prints each proverb's
// script instead, one a line, for espeak-ng -x to show the phonemes it says (bench/voice.sh).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/Catalogue.h"
#include "sound/EspeakSpeech.h"
#include "text/Utf.h"
#include "PitchTrack.h"
#include "SpeechMeasure.h"

using namespace numabe;

namespace {

// With nothing measured all four fields stay zero, so count is what tells an empty spread from a
// real zero.
struct Spread {
  double median = 0, low = 0, high = 0;
  size_t count = 0;
};

// Takes its own copy, since sorting must not disturb the caller's order. For an even count the
// median is the upper of the two middle values: of four, the third smallest.
Spread SpreadOf(std::vector<double> values) {
  Spread s;
  s.count = values.size();
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  s.median = values[values.size() / 2];
  s.low = values.front();
  s.high = values.back();
  return s;
}

void Print(const char* what, const Spread& s, const char* unit) {
  std::printf("%-28s median %6.2f %s  (%.2f to %.2f, %zu measured)\n", what, s.median, unit, s.low, s.high, s.count);
}

}  // namespace

int main(int argc, char** argv) {
  const bool ssmlOnly = argc > 1 && std::string(argv[1]) == "--ssml";
  // Handled before the speech engine is created, so the scripts print without espeak-ng being
  // started.
  if (ssmlOnly) {
    for (const CatalogueEntry& entry : BuiltInCatalogue())
      std::printf("%s\n", ScriptFromPlan(PlanAccent(entry.SpeakMoji)).ssml.c_str());
    return 0;
  }
  EspeakSpeech speech(nullptr);
  if (!speech.Create()) {
    std::fprintf(stderr, "espeak-ng or its Japanese voice is missing\n");
    return 1;
  }
  std::vector<double> pace, paceWhole, shortPauses, longPauses, breaks, rises;
  int no = 0;
  for (const CatalogueEntry& entry : BuiltInCatalogue()) {
    // Counted before any skip, so the printed number stays the proverb's place in the catalogue.
    ++no;
    const AccentPlan plan = PlanAccent(entry.SpeakMoji);
    const SpeechScript script = ScriptFromPlan(plan);
    const SpeechAudio audio = speech.Synthesize(script);
    // Marks and spans are paired by index from here on, so a proverb whose counts differ is left
    // out of every figure.
    if (audio.marks.size() != script.spans.size()) {
      std::fprintf(stderr, "proverb %d: marks missing\n", no);
      continue;
    }
    size_t morae = 0;
    for (const AccentPhrase& phrase : plan) morae += phrase.morae.size();
    double pausedMs = 0;
    for (size_t i = 1; i < script.spans.size(); ++i) {
      const int phrase = script.spans[i].phrase;
      if (phrase == script.spans[i - 1].phrase) continue;
      const double ms = soundtest::QuietRunMsBefore(audio.samples, audio.marks[i].sample, audio.sampleRate);
      // A span that opens a new phrase is preceded by the pause of the phrase before it, hence the
      // minus one.
      switch (plan[static_cast<size_t>(phrase - 1)].pauseAfter) {
        case Pause::Short: shortPauses.push_back(ms); pausedMs += ms; break;
        case Pause::Long: longPauses.push_back(ms); pausedMs += ms; break;
        // Not added to pausedMs: a plain phrase break stays part of the speaking time in the pace.
        case Pause::None: breaks.push_back(ms); break;
      }
    }
    std::vector<double> pitch;
    for (size_t i = 0; i < audio.marks.size(); ++i) {
      // A span lasts until the next mark, the last one until the end of the samples.
      const size_t end = i + 1 < audio.marks.size() ? audio.marks[i + 1].sample : audio.samples.size();
      pitch.push_back(soundtest::MedianPitchHz(audio.samples, audio.marks[i].sample, end, audio.sampleRate));
    }
    for (size_t i = 0; i < pitch.size(); ++i) {
      if (script.spans[i].pitch != Pitch::High) continue;
      // For the first span i - 1 wraps round to the largest size_t, which the bounds test below
      // rejects. A high span between two low ones gives two ratios.
      for (size_t j : {i - 1, i + 1}) {
        // A pitch of 0 cannot serve as divisor, so such a neighbour is passed over.
        if (j < pitch.size() && script.spans[j].pitch == Pitch::Low && pitch[j] > 0) {
          rises.push_back(pitch[i] / pitch[j]);
          if (rises.back() < 1.2) std::printf("    low rise %.2f at span %zu (%s)\n", rises.back(), i, ToUtf8(script.spans[i].text).c_str());
        }
      }
    }
    const double seconds = audio.Seconds();
    // With 20 morae in 5 s, 1000 ms of it pauses, this gives 5 morae/s and the whole pace 4.
    pace.push_back(double(morae) / (seconds - pausedMs / 1000));
    paceWhole.push_back(double(morae) / seconds);
    std::printf("%3d %5.2f morae/s %5.2f s  %s\n", no, pace.back(), seconds, ToUtf8(entry.SpeakMoji).c_str());
  }
  Print("pace, without 、 and 。", SpreadOf(pace), "morae/s");
  Print("pace, whole proverb", SpreadOf(paceWhole), "morae/s");
  Print("pause at 、", SpreadOf(shortPauses), "ms");
  Print("pause at 。", SpreadOf(longPauses), "ms");
  Print("pause at a phrase break /", SpreadOf(breaks), "ms");
  Print("high span over low neighbour", SpreadOf(rises), "times");
  return 0;
}
