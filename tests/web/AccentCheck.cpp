// The accent of the browser's espeak-ng, measured as the desktop's is (tests/sound/AccentMeasure.h):
//   web_accent_check scripts NO...   one JSON line per proverb number (0 for the game's name):
//                                    its notation, the SSML and espeak rate the page is given
//   web_accent_check measure FILE... each FILE.txt (notation, sample rate, then "name sample" per
//                                    mark) beside FILE.raw (16-bit samples): the pitch of each
//                                    span; exits 1 when a high span is not heard above its low
//                                    neighbours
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

bool Measure(const std::string& file) {
  std::ifstream text(file + ".txt");
  std::string notation;
  int sampleRate = 0;
  std::getline(text, notation);
  text >> sampleRate;
  std::vector<soundtest::HeardMark> marks;
  soundtest::HeardMark mark;
  while (text >> mark.name >> mark.sample) marks.push_back(mark);
  std::ifstream raw(file + ".raw", std::ios::binary);
  std::vector<int16_t> samples;
  int16_t sample;
  while (raw.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);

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

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "scripts") return Scripts(argc - 2, argv + 2);
  if (mode == "measure" && argc > 2) {
    bool all = true;
    for (int i = 2; i < argc; ++i) all = Measure(argv[i]) && all;
    return all ? 0 : 1;
  }
  std::cerr << "usage: web_accent_check scripts NO... | measure FILE...\n";
  return 2;
}
