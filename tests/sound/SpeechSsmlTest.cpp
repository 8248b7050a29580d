// The SSML the speech player gives espeak-ng: pitch spans, their levels, pauses and the rate.
#include "sound/SpeechSsml.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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
      // ー and ん turn the pitch on their own mora: falling inside a long vowel, rising on it.
      {u"ほ'ーべん", "ほH70 ーべんL45"},
      {u"せーてんの", "せL45 ーてんのH70"},
      {u"さんね'ん", "さL45 んねH70 んL45"},
      {u"ぼーー", "ぼL45 ーーH70"},
      // っ goes with the mora after it, whose consonant it holds.
      {u"かっぱの", "かL45 っぱのH70"},
      {u"き'って", "きH70 ってL45"},
      {u"あっ", "あL45 っH70"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(ScriptFor(c.notation)), c.spans) << ToUtf8(c.notation);
  }
}

// The phonemes of a one-phrase notation, mora by mora, joined by |.
std::string PhonemesOf(std::u16string_view notation) {
  const AccentPlan plan = PlanAccent(notation);
  std::string out;
  if (plan.size() != 1) return "not one phrase";
  for (const std::string& mora : PhrasePhonemes(plan[0].morae)) out += (out.empty() ? "" : "|") + mora;
  return out;
}

TEST(SpeechSsml, MoraeAreSpokenAsTheirPhonemesWithTheSoundsAroundThem) {
  const struct {
    const char16_t* notation;
    const char* phonemes;
  } cases[] = {
      {u"たなからぼたもち", ",ta|,na|,ka|,r`a|,bo|,ta|,mo|,t_s\\i"},
      {u"しちじつふ", ",s\\i|,t_s\\i|,d_z\\i|,t_su|,p\\u"},
      // Small kana: one mora, palatal where they are ゃゅょ; りょ is never two vowels.
      {u"りょきゃしゃちゃひゃにゃ", ",r`_jo|,k_ja|,s\\a|,t_s\\a|,Ca|,n_ja"},
      {u"ティファウィ", ",ti|,p\\a|,wi"},
      // ん as the sound after it wants it: lips, tongue tip, back, a nasal vowel, the end.
      {u"かんぱんばんまんたんかんさん", ",ka|m|,pa|m|,ba|m|,ma|n|,ta|N|,ka|u~|,sa|N\\"},
      {u"かんざんじゃんや", ",ka|n|,za|n|,d_z\\a|u~|,ja"},
      // っ holds the consonant after it; before a vowel or at the end it is a glottal stop.
      {u"かっぱいっしょまっちきっきょ", ",ka|p|,pa|,i:|s\\|,s\\o|,ma|t|,t_s\\i|,ki|k|,k_jo"},
      {u"あっ", ",a:|?"},
      // ー holds the vowel before it through a mora of its own, as does the う after ょ; after
      // any other kana う is a vowel of its own (思う, 小唄), held a little, as every vowel that
      // makes a mora alone.
      {u"ぼーー", ",bo:|,o:|,o:"},
      {u"しょうじ", ",s\\o:|,o:|,d_z\\i"},
      {u"おもうこうた", ",o:|,mo|,u:|,ko|,u:|,ta"},
      // Kana espeak has no sound for are left silent.
      {u"ヷか", ",ka"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PhonemesOf(c.notation), c.phonemes) << ToUtf8(c.notation);
  }
}

TEST(SpeechSsml, ANasalOpeningASpanIsASyllableOfItsOwnSoEspeakCanPitchIt) {
  // A syllable of its own where it opens a span (never held long, which espeak would split
  // across the word before); alone at the end, the nasal vowel; inside a span, as the phrase
  // has it.
  const struct {
    const char16_t* notation;
    std::vector<std::string> phonemes;
  } cases[] = {
      {u"さんね'ん", {",sa", "n-,ne", "u~"}},
      {u"かんが'え", {",ka", "N-,ga", ",e:"}},
      {u"せんぱ'い", {",se", "m-,pa", ",i:"}},
      {u"あんい", {",a:", "u~,i:"}},
      {u"ほ'ん", {",ho", "u~"}},
      {u"さ'んねん", {",sa", "n-,neN\\"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> phonemes;
    for (const SpeechSpan& span : ScriptFor(c.notation).spans) phonemes.push_back(span.phonemes);
    EXPECT_EQ(phonemes, c.phonemes) << ToUtf8(c.notation);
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

TEST(SpeechSsml, MarksOpenEverySpanAndPausePhonemesStandBetweenPhrases) {
  const std::string expected =
      "<speak><prosody rate=\"" + std::to_string(kRatePercent) + "%\" range=\"20\">"
      "<mark name=\"0\"/><prosody pitch=\"70\">[[,ne]] </prosody>"
      "<mark name=\"1\"/><prosody pitch=\"45\">[[,ko]] </prosody>[[_:_:_:_:_:_:_:_]] "
      "<mark name=\"2\"/><prosody pitch=\"42\">[[,i:]] </prosody>"
      "<mark name=\"3\"/><prosody pitch=\"67\">[[,nu]] </prosody>[[_:_:_:_:_:_:_:_:_:_:_:_:_:_]] "
      "<mark name=\"4\"/><prosody pitch=\"45\">[[,ka]] </prosody>[[_:_]] "
      "<mark name=\"5\"/><prosody pitch=\"42\">[[,ka]] </prosody>"
      "</prosody></speak>";
  EXPECT_EQ(ScriptFor(u"ね'こ、いぬ。か/か").ssml, expected);
}

TEST(SpeechSsml, NothingToSayGivesNoScript) {
  for (const char16_t* notation : {u"", u"'/、。ー", u"ABC 123"}) {
    const SpeechScript script = ScriptFor(notation);
    EXPECT_TRUE(script.ssml.empty()) << ToUtf8(notation);
    EXPECT_TRUE(script.spans.empty()) << ToUtf8(notation);
  }
}

TEST(SpeechSsml, CatalogueScriptsGiveEspeakPhonemesOnly) {
  // Between the tags there is nothing but phoneme texts, each followed by its space: the spans'
  // (only the names of the Japanese voice's phonemes, nothing espeak could read as a word) and
  // a pause between phrases; - is espeak's syllable boundary.
  constexpr std::string_view kPhonemeChars = "abCdeghijkmNnoprstuvwz\\`_,:~?-";
  for (const CatalogueEntry& entry : BuiltInCatalogue()) {
    const SpeechScript script = ScriptFor(entry.SpeakMoji);
    ASSERT_FALSE(script.spans.empty()) << ToUtf8(entry.SpeakMoji);
    std::string text;
    bool inTag = false;
    for (char c : script.ssml) {
      if (c == '<') inTag = true;
      else if (c == '>') inTag = false;
      else if (!inTag) text += c;
    }
    std::string expected;
    for (size_t i = 0; i < script.spans.size(); ++i) {
      const SpeechSpan& span = script.spans[i];
      if (i > 0 && span.phrase != script.spans[i - 1].phrase) {
        const size_t end = text.find("]] ", expected.size());
        ASSERT_NE(end, std::string::npos) << ToUtf8(entry.SpeakMoji);
        const std::string pause = text.substr(expected.size(), end + 3 - expected.size());
        EXPECT_TRUE(pause.size() > 5 && pause.find_first_not_of("[_:] ") == std::string::npos) << pause;
        expected += pause;
      }
      expected += "[[" + span.phonemes + "]] ";
      EXPECT_FALSE(span.phonemes.empty()) << ToUtf8(entry.SpeakMoji);
      for (char c : span.phonemes) EXPECT_NE(kPhonemeChars.find(c), std::string_view::npos) << span.phonemes;
    }
    EXPECT_EQ(text, expected) << ToUtf8(entry.SpeakMoji);
  }
}

}  // namespace
}  // namespace numabe
