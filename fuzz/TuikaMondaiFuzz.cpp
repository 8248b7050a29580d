// Fuzzes the player's extra-proverb file: its reading at start-up, the editor's save of the same
// lines, a question drawn and laid with the proverbs it brings, and their furigana.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "game/Catalogue.h"
#include "game/Furigana.h"
#include "game/QuestionDraw.h"
#include "scene/RubyLayout.h"
#include "store/TuikaMondaiFile.h"
#include "text/Cp932.h"
#include "text/Utf.h"

using namespace numabe;
using fuzz::Require;

namespace {

// Draws from a small generator seeded by the input, so a crash replays from its input alone.
class InputRandom final : public IRandom {
 public:
  explicit InputRandom(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  void Randomize() override {}
  int Uniform(int n) override {
    state_ = state_ * 1664525u + 1013904223u;
    return n < 1 ? 0 : static_cast<int>((state_ >> 8) % static_cast<uint32_t>(n));
  }

 private:
  uint32_t state_;
};

bool IsLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

void RequireSoundPairs(const std::vector<TuikaPair>& pairs) {
  for (const TuikaPair& p : pairs) {
    for (const std::u16string* text : {&p.Jukugo, &p.Yomi}) {
      Require(!text->empty(), "a proverb's text is not empty");
      Require(text->front() > u' ' && text->back() > u' ', "a proverb's text is trimmed");
      for (char16_t c : *text) Require(!IsLineEnd(c), "a proverb's text is one line");
    }
    Require(CharCount(p.Yomi) >= 5, "a reading has at least five characters");
  }
}

// The editor shows the decoded lines and saves each followed by CR LF; what it saves reads back
// as the same lines.
void RequireEditorRoundTrip(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const std::u16string& line : lines) text += line + u"\r\n";
  const std::optional<std::string> saved = cp932::TryEncode(text);
  if (!saved) return;  // a replaced byte has no CP932 form: the editor says it could not save
  Require(SplitLines(cp932::DecodeReplacing(*saved)) == lines, "the editor's save reads back as its lines");
}

char16_t Folded(char16_t c) { return c >= 0x30A1 && c <= 0x30F6 ? static_cast<char16_t>(c - 0x60) : c; }

// The furigana of each proverb: runs in order inside the written form whose readings, put back,
// spell the reading (katakana counting as hiragana); laid out, the line fits its room or is at
// the smallest size.
void RequireFuriganaSpellsReading(const std::vector<TuikaPair>& pairs) {
  for (const TuikaPair& p : pairs) {
    const std::vector<RubySpan> spans = SplitFurigana(p.Jukugo, p.Yomi);
    std::u16string spelled;
    std::size_t at = 0;
    for (const RubySpan& s : spans) {
      Require(s.length > 0 && s.start >= at && s.start + s.length <= p.Jukugo.size(), "a run lies inside, in order");
      Require(!s.reading.empty(), "a run has a reading");
      spelled += p.Jukugo.substr(at, s.start - at) + s.reading;
      at = s.start + s.length;
    }
    spelled += p.Jukugo.substr(at);
    Require(spelled.size() == p.Yomi.size(), "the furigana spell the reading");
    for (std::size_t i = 0; i < spelled.size(); ++i)
      Require(Folded(spelled[i]) == Folded(p.Yomi[i]), "the furigana spell the reading");
    const scene::RubyLine line = scene::LayOutRubyLine(
        p.Jukugo, spans, 18, 327, [](const std::u16string& text, float size) {
          return TextSize{static_cast<float>(text.size()) * size, size * 1.4f};
        });
    Require(line.width <= 327 || line.fontSize == 1, "the line fits or is at its smallest");
    Require(line.rubies.size() == spans.size(), "every run gets its reading");
  }
}

// A question on a board of the chosen side, drawn from the catalogue and these proverbs.
void RequireQuestionLays(const std::vector<TuikaPair>& pairs, uint8_t choice) {
  const int nn = 3 + choice % 7;
  const int needed = nn * nn - 1;
  const auto extras = static_cast<int32_t>(pairs.size());
  TUsedMarks marks;
  marks.TuikaShutudaiSumi.assign(pairs.size(), false);
  InputRandom random(choice);
  auto reading = [&](int32_t n) -> std::u16string {
    Require(n >= 1 && n <= kCatalogueSize + extras, "a drawn number is a proverb");
    return n <= kCatalogueSize ? std::u16string(BuiltInCatalogue()[n - 1].Q) : pairs[n - kCatalogueSize - 1].Yomi;
  };
  const std::vector<int32_t> drawn =
      DrawProverbs(needed, [&](int32_t n) { return CharCount(reading(n)); }, extras, marks, random).Drawn;
  Require(!drawn.empty() && drawn.size() <= 20, "a question fills 1..20 slots");
  std::vector<std::u16string> readings;
  for (int32_t n : drawn) readings.push_back(reading(n));
  const TOvershootCut cut = CutOvershoot(readings, needed);
  int laid = 0;
  for (const std::u16string& part : cut.LayList) laid += CharCount(part);
  Require(laid == needed, "the board gets one kana per leaf but one");
  TBoard map;
  ResizeBoard(map, nn);
  LayKana(map, nn, cut.LayList, random);
  int empty = 0;
  for (const auto& row : map)
    for (const TMap& cell : row) empty += cell.Moji.empty() ? 1 : 0;
  Require(empty == 1, "one leaf is left for the snail");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = cp932::DecodeReplacing(fuzz::AsBytes(data, size));
  const std::vector<std::u16string> lines = SplitLines(text);
  for (const std::u16string& line : lines)
    for (char16_t c : line) Require(!IsLineEnd(c), "a split line holds no line end");
  const std::vector<TuikaPair> pairs = ParseTuikaMondaiLines(lines);
  Require(lines.size() >= 16 || pairs.empty(), "a file under 16 lines brings nothing");
  Require(pairs.size() <= (lines.size() > 14 ? (lines.size() - 14) / 2 : 0), "every pair takes two lines");
  RequireSoundPairs(pairs);
  RequireEditorRoundTrip(lines);
  RequireFuriganaSpellsReading(pairs);
  RequireQuestionLays(pairs, size > 0 ? data[size - 1] : 0);
  return 0;
}
