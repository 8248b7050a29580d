// The accent of the browser's espeak-ng, measured as the desktop's is (tests/sound/AccentMeasure.h):
//   web_accent_check scripts NO...   one JSON line per proverb number (0 for the game's name):
//                                    its notation, the SSML and espeak rate the page is given
//   web_accent_check measure FILE... each FILE.txt (notation, sample rate, then "name sample" per
//                                    mark) beside FILE.raw (16-bit samples): the pitch of each
//                                    span; exits 1 when a high span is not heard above its low
//                                    neighbours
//   web_accent_check compare FILE... each recording against the desktop's espeak-ng speaking the
//                                    same notation: the same marks, about the same length and the
//                                    same pitch in every span; exits 1 where they differ
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "AccentMeasure.h"
#include "game/Catalogue.h"
#include "sound/AccentPlan.h"
#include "sound/EspeakOutput.h"
#include "sound/EspeakSpeech.h"
#include "sound/SpeechSsml.h"
#include "text/Utf.h"

namespace {

using namespace numabe;

std::string Json(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

int Scripts(int count, char** numbers) {
  for (int i = 0; i < count; ++i) {
    const int no = std::stoi(numbers[i]);
    if (no < 0 || no > kCatalogueSize) return 2;
    const std::u16string_view notation = no == 0 ? kTitleNotation : BuiltInCatalogue()[no - 1].SpeakMoji;
    const SpeechScript script = ScriptFromPlan(PlanAccent(notation));
    std::cout << "{\"notation\":" << Json(ToUtf8(notation)) << ",\"ssml\":" << Json(script.ssml)
              << ",\"rate\":" << EspeakRateFor(100) << "}\n";
  }
  return 0;
}

struct Recording {
  std::string notation;
  int sampleRate = 0;
  std::vector<soundtest::HeardMark> marks;
  std::vector<int16_t> samples;
};

Recording Read(const std::string& file) {
  Recording r;
  std::ifstream text(file + ".txt");
  std::getline(text, r.notation);
  text >> r.sampleRate;
  soundtest::HeardMark mark;
  while (text >> mark.name >> mark.sample) r.marks.push_back(mark);
  std::ifstream raw(file + ".raw", std::ios::binary);
  int16_t sample;
  while (raw.read(reinterpret_cast<char*>(&sample), sizeof sample)) r.samples.push_back(sample);
  return r;
}

bool Measure(const std::string& file) {
  const auto [notation, sampleRate, marks, samples] = Read(file);
  const SpeechScript script = ScriptFromPlan(PlanAccent(FromUtf8(notation)));
  const soundtest::HeardSpans heard = soundtest::MeasureSpans(script, samples, sampleRate, marks);
  std::cout << notation << ":" << soundtest::ShowSpans(script, heard.span) << "\n";
  if (samples.empty() || sampleRate <= 0) {
    std::cout << "  no samples\n";
    return false;
  }
  if (!heard.fault.empty()) {
    std::cout << "  " << heard.fault << "\n";
    return false;
  }
  const std::vector<std::string> faults = soundtest::HighSpansNotAbove(script, heard.span);
  for (const std::string& fault : faults) std::cout << "  not heard above: " << fault << "\n";
  return faults.empty();
}

// The browser's recording against the desktop's speech of the same notation: both engines are
// built from espeak-ng's sources (the browser's possibly of a later Debian release), so their
// lengths may differ a little (over the catalogue: from 0.90 to 1.01 of the desktop's, 1.00 in the
// middle), but not their marks, nor the melody by more than a semitone.
bool Compare(EspeakSpeech& desktop, const std::string& file) {
  const Recording web = Read(file);
  const SpeechScript script = ScriptFromPlan(PlanAccent(FromUtf8(web.notation)));
  const SpeechAudio own = desktop.Synthesize(script);
  std::vector<soundtest::HeardMark> ownMarks;
  for (const SpeechMark& m : own.marks) ownMarks.push_back({m.name, m.sample});
  const soundtest::HeardSpans heard = soundtest::MeasureSpans(script, web.samples, web.sampleRate, web.marks);
  const soundtest::HeardSpans expected = soundtest::MeasureSpans(script, own.samples, own.sampleRate, ownMarks);
  std::vector<std::string> faults;
  if (web.marks.size() != own.marks.size()) faults.push_back("marks differ in number");
  const double webSeconds = web.sampleRate > 0 ? double(web.samples.size()) / web.sampleRate : 0;
  const double ownSeconds = own.Seconds();
  if (webSeconds < 0.85 * ownSeconds || webSeconds > 1.15 * ownSeconds)
    faults.push_back("lasts " + std::to_string(webSeconds) + " s against " + std::to_string(ownSeconds) + " s");
  for (size_t i = 0; i < heard.span.size() && i < expected.span.size(); ++i) {
    if (heard.span[i] < 0.944 * expected.span[i] || heard.span[i] > 1.06 * expected.span[i])
      faults.push_back("span " + std::to_string(i) + " pitch");
  }
  if (faults.empty()) return true;
  std::cout << web.notation << ": browser" << soundtest::ShowSpans(script, heard.span) << "; desktop"
            << soundtest::ShowSpans(script, expected.span) << "\n";
  for (const std::string& fault : faults) std::cout << "  " << fault << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "scripts") return Scripts(argc - 2, argv + 2);
  if (mode == "measure" && argc > 2) {
    bool all = true;
    for (int i = 2; i < argc; ++i) all = Measure(argv[i]) && all;
    return all ? 0 : 1;
  }
  if (mode == "compare" && argc > 2) {
    EspeakSpeech desktop(nullptr);
    if (!desktop.Create()) {
      std::cerr << "the desktop's espeak-ng or its Japanese voice is missing\n";
      return 2;
    }
    int differing = 0;
    for (int i = 2; i < argc; ++i) differing += Compare(desktop, argv[i]) ? 0 : 1;
    std::cout << argc - 2 - differing << " of " << argc - 2 << " speak as on the desktop\n";
    return differing == 0 ? 0 : 1;
  }
  std::cerr << "usage: web_accent_check scripts NO... | measure FILE... | compare FILE...\n";
  return 2;
}
