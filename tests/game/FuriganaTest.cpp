// Furigana: the catalogue's runs spell every reading, and a player's own proverb is split by its kana.
#include "game/Furigana.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Catalogue.h"
#include "text/Utf.h"

namespace numabe {
namespace {

}  // namespace

// Failures name the run and its reading rather than their bytes.
void PrintTo(const RubySpan& s, std::ostream* os) {
  *os << "{" << s.start << ", " << s.length << ", " << ToUtf8(s.reading) << "}";
}

namespace {

bool IsKana(char16_t c) { return (c >= 0x3041 && c <= 0x309F) || (c >= 0x30A1 && c <= 0x30FC); }

// The written form with each run replaced by its reading.
std::u16string PutBack(std::u16string_view written, const std::vector<RubySpan>& spans) {
  std::u16string out;
  std::size_t at = 0;
  for (const RubySpan& s : spans) {
    out += written.substr(at, s.start - at);
    out += s.reading;
    at = s.start + s.length;
  }
  out += written.substr(at);
  return out;
}

TEST(Furigana, EveryCatalogueProverbsReadingsPutBackBetweenItsKanaGiveItsReading) {
  for (int n = 1; n <= kCatalogueSize; ++n) {
    const CatalogueEntry e = *CatalogueEntryFor(n);
    SCOPED_TRACE("proverb " + std::to_string(n) + " " + ToUtf8(e.Seikai));
    const std::vector<RubySpan>& spans = BuiltInFurigana(n);
    std::size_t end = 0;
    for (const RubySpan& s : spans) {
      // In order, inside the written form, over kanji only, each with kana to read.
      ASSERT_GE(s.start, end);
      ASSERT_GT(s.length, 0u);
      ASSERT_LE(s.start + s.length, e.Seikai.size());
      for (std::size_t i = s.start; i < s.start + s.length; ++i) EXPECT_FALSE(IsKana(e.Seikai[i])) << i;
      EXPECT_FALSE(s.reading.empty());
      for (char16_t c : s.reading) EXPECT_TRUE(IsKana(c));
      end = s.start + s.length;
    }
    // Every kanji has a reading over it: what no run covers is kana.
    std::vector<bool> covered(e.Seikai.size());
    for (const RubySpan& s : spans)
      for (std::size_t i = s.start; i < s.start + s.length; ++i) covered[i] = true;
    for (std::size_t i = 0; i < e.Seikai.size(); ++i)
      if (!covered[i]) EXPECT_TRUE(IsKana(e.Seikai[i])) << "no reading over " << i;
    EXPECT_EQ(ToUtf8(PutBack(e.Seikai, spans)), ToUtf8(e.Q));
  }
}

TEST(Furigana, NumbersOutsideTheCatalogueHaveNone) {
  for (int n : {0, -1, kCatalogueSize + 1}) EXPECT_TRUE(BuiltInFurigana(n).empty()) << n;
  EXPECT_TRUE(BuiltInFurigana(59).empty());  // あばたもえくぼ: no kanji at all
  EXPECT_EQ(BuiltInFurigana(40), (std::vector<RubySpan>{{0, 2, u"がしん"}, {2, 2, u"しょうたん"}}));
}

TEST(Furigana, MarkupGivesTheWrittenFormAndItsRuns) {
  const RubyText t = ParseRubyMarkup(u"[鬼|おに]に[金棒|かなぼう]");
  EXPECT_EQ(t.written, u"鬼に金棒");
  EXPECT_EQ(t.spans, (std::vector<RubySpan>{{0, 1, u"おに"}, {2, 2, u"かなぼう"}}));
  EXPECT_TRUE(ParseRubyMarkup(u"あばたもえくぼ").spans.empty());
  for (const char16_t* bad : {u"[鬼おに]", u"[鬼|おに", u"鬼|おに]", u"[|おに]", u"[鬼|]", u"[鬼|お|に]", u"[鬼[|おに]"}) {
    EXPECT_THROW(ParseRubyMarkup(bad), std::invalid_argument) << ToUtf8(bad);
  }
}

struct SplitCase {
  const char16_t* written;
  const char16_t* reading;
  std::vector<RubySpan> spans;
  const char* why;
};

TEST(Furigana, APlayersOwnProverbIsSplitByTheKanaItSharesWithItsReadingWhenTheyAllowOneSplitOnly) {
  const std::vector<SplitCase> cases = {
      {u"猿も木から落ちる", u"さるもきからおちる", {{0, 1, u"さる"}, {2, 1, u"き"}, {5, 1, u"お"}}, "one split"},
      {u"以心伝心", u"いしんでんしん", {{0, 4, u"いしんでんしん"}}, "kanji only"},
      {u"あばたもえくぼ", u"あばたもえくぼ", {}, "its own reading"},
      {u"ウソも方便", u"うそもほうべん", {{3, 2, u"ほうべん"}}, "katakana read as hiragana"},
      {u"雨後の筍", u"うごのたけのこ", {{0, 4, u"うごのたけのこ"}}, "two splits: 筍 is たけのこ, or こ after うごのたけ"},
      {u"木の実の形", u"きのみのかたち", {{0, 1, u"き"}, {2, 1, u"み"}, {4, 1, u"かたち"}}, "の twice, one split all the same"},
      {u"鬼に金棒", u"おににかなぼう", {{0, 4, u"おににかなぼう"}}, "two splits: に after お or after おに"},
      {u"花より団子", u"はなよりだんご", {{0, 1, u"はな"}, {3, 2, u"だんご"}}, "kana between runs"},
      {u"山と川", u"やまかわ", {{0, 3, u"やまかわ"}}, "no split: と is not in the reading"},
      {u"猫", u"ねこ", {{0, 1, u"ねこ"}}, "one kanji"},
      {u"ねこ", u"いぬねこ", {{0, 2, u"いぬねこ"}}, "kana that are not the reading"},
      {u"一ヶ月", u"いっかげつ", {{0, 3, u"いっかげつ"}}, "ヶ is read like a kanji"},
      {u"𠮟る", u"しかる", {{0, 2, u"しか"}}, "a kanji beyond the basic plane is one run of two units"},
      {u"3びきのこぶた", u"さんびきのこぶた", {{0, 1, u"さん"}}, "a digit is read too"},
      {u"猫の犬", u"𠮟の𠮟", {{0, 1, u"𠮟"}, {2, 1, u"𠮟"}}, "a reading beyond the basic plane stays whole: kana never start inside it"},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitFurigana(c.written, c.reading), c.spans) << c.why;
  }
}

TEST(Furigana, AVeryLongOwnProverbGetsItsWholeReadingWithoutSearchingForEver) {
  // Kanji between kana that the reading holds everywhere: a search of every split would never end.
  std::u16string written, reading;
  for (int i = 0; i < 400; ++i) {
    written += u"亜あ";
    reading += u"ああ";
  }
  EXPECT_EQ(SplitFurigana(written, reading), (std::vector<RubySpan>{{0, written.size(), reading}}));
  std::u16string shorter, shortReading;
  for (int i = 0; i < 30; ++i) {
    shorter += u"亜あ";
    shortReading += u"あああ";
  }
  EXPECT_EQ(SplitFurigana(shorter, shortReading).size(), 1u);  // many splits: the whole reading
}

}  // namespace
}  // namespace numabe
