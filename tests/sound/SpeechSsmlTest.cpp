// The SSML the speech player gives espeak-ng: pitch spans, their levels, pauses and the rate.
#include "sound/SpeechSsml.h"

#include <gtest/gtest.h>

#include <string>

#include "game/Catalogue.h"
#include "text/Utf.h"

namespace numabe {
namespace {

SpeechScript ScriptFor(std::u16string_view notation) { return ScriptFromPlan(PlanAccent(notation)); }

// The spans written out: text, H or L, and espeak's pitch, joined by spaces.
std::string Describe(const SpeechScript& script) {
  std::string out;
  for (const SpeechSpan& span : script.spans) {
    if (!out.empty()) out += ' ';
    out += ToUtf8(span.text) + (span.pitch == Pitch::High ? "H" : "L") + std::to_string(span.espeakPitch);
  }
  return out;
}

TEST(SpeechSsml, OneSpanPerRunOfEqualPitchWithinAPhrase) {
  const struct {
    const char16_t* notation;
    const char* spans;
  } cases[] = {
      {u"おに'に/かな'ぼー", "おL45 にH70 にL45 かL42 なH67 ぼーL42"},
      {u"たなからぼたもち", "たL45 なからぼたもちH70"},
      {u"ぬまべのとか'げさん", "ぬL45 まべのとかH70 げさんL45"},
      // Morae without a vowel keep the mora before them company, whatever their own pitch.
      {u"ほ'ーべん", "ほーH70 べんL45"},
      {u"せーてんの", "せーL45 てんのH70"},
      {u"さんね'ん", "さんL45 ねんH70"},
      {u"かっぱの", "かっL45 ぱのH70"},
      // espeak makes a long vowel of one ー; a second one in a row is the vowel itself.
      {u"ぼーー", "ぼーおL45"},
      {u"ぼーーし", "ぼーおL45 しH70"},
      {u"きゅーーー", "きゅーううL45"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(ScriptFor(c.notation)), c.spans) << ToUtf8(c.notation);
  }
}

TEST(SpeechSsml, SpansCarryTheirPhraseAndLaterPhrasesStepDownToAFloor) {
  const SpeechScript script = ScriptFor(u"あ'おわ/あ'いより/い'でて、あ'いより/あ'おし");
  ASSERT_EQ(script.spans.size(), 10u);
  for (size_t i = 0; i < script.spans.size(); ++i) EXPECT_EQ(script.spans[i].phrase, int(i / 2));
  EXPECT_EQ(Describe(script), "あH70 おわL45 あH67 いよりL42 いH64 でてL39 あH61 いよりL36 あH58 おしL33");

  // Far into a long sentence the low level stays at the floor and the high one above it.
  std::u16string many;
  for (int i = 0; i < 12; ++i) many += u"か'な/";
  const SpeechScript floored = ScriptFor(many);
  EXPECT_EQ(floored.spans.back().espeakPitch, kLowestPitch);
  EXPECT_EQ(floored.spans[floored.spans.size() - 2].espeakPitch, kLowestPitch + kHighRise);
  // A new sentence starts again at the top.
  EXPECT_EQ(Describe(ScriptFor(u"か'な/か'な。か'な")), "かH70 なL45 かH67 なL42 かH70 なL45");
}

TEST(SpeechSsml, MarksOpenEverySpanAndPausesStandBetweenPhrases) {
  const std::string expected =
      "<speak><prosody range=\"20\">"
      "<mark name=\"0\"/><prosody pitch=\"70\">ね</prosody>"
      "<mark name=\"1\"/><prosody pitch=\"45\">こ</prosody>、"
      "<mark name=\"2\"/><prosody pitch=\"42\">い</prosody>"
      "<mark name=\"3\"/><prosody pitch=\"67\">ぬ</prosody>。"
      "<mark name=\"4\"/><prosody pitch=\"45\">か</prosody>"
      "</prosody></speak>";
  EXPECT_EQ(ScriptFor(u"ね'こ、いぬ。か").ssml, expected);
}

TEST(SpeechSsml, NothingToSayGivesNoScript) {
  for (const char16_t* notation : {u"", u"'/、。ー", u"ABC 123"}) {
    const SpeechScript script = ScriptFor(notation);
    EXPECT_TRUE(script.ssml.empty()) << ToUtf8(notation);
    EXPECT_TRUE(script.spans.empty()) << ToUtf8(notation);
  }
}

TEST(SpeechSsml, RateRisesWithTheWordBoundariesTheSpansAdd) {
  // One phrase in one span: nothing to make up for.
  EXPECT_DOUBLE_EQ(ScriptFor(u"か'ー").rateFactor, 1.0);
  // A phrase boundary espeak makes anyway; the second span inside a phrase is the extra one.
  EXPECT_DOUBLE_EQ(ScriptFor(u"か'/か'").rateFactor, 1.0);
  EXPECT_DOUBLE_EQ(ScriptFor(u"たなからぼたもち").rateFactor, 1.0 + kBoundaryCost * 1 / 8);
  EXPECT_DOUBLE_EQ(ScriptFor(u"おに'に/かな'ぼー").rateFactor, 1.0 + kBoundaryCost * 4 / 7);
}

TEST(SpeechSsml, CatalogueScriptsGiveEspeakKanaAndPausesOnly) {
  // Between the tags there is nothing espeak could read as a word of another language.
  for (const CatalogueEntry& entry : BuiltInCatalogue()) {
    const SpeechScript script = ScriptFor(entry.SpeakMoji);
    ASSERT_FALSE(script.spans.empty()) << ToUtf8(entry.SpeakMoji);
    std::u16string text;
    bool inTag = false;
    for (char16_t c : FromUtf8(script.ssml)) {
      if (c == u'<') inTag = true;
      else if (c == u'>') inTag = false;
      else if (!inTag) text += c;
    }
    for (char16_t c : text) {
      EXPECT_TRUE((c >= u'ぁ' && c <= u'ゖ') || c == u'ー' || c == u'、' || c == u'。') << ToUtf8(entry.SpeakMoji);
    }
  }
}

}  // namespace
}  // namespace numabe
