// The real espeak-ng engine speaking the accent: the pitch of every span measured from its samples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PitchTrack.h"
#include "game/Catalogue.h"
#include "sound/EspeakSpeech.h"
#include "text/Utf.h"

namespace numabe {
namespace {

using soundtest::MedianPitchHz;

class AccentSpeechTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(speech_.Create()) << "espeak-ng or its Japanese voice is missing"; }

  // The measured pitch of every span of the notation's script, found through the marks that
  // open the spans; fails the test when the engine does not report every mark in order.
  std::vector<double> PitchPerSpan(const SpeechScript& script) {
    const SpeechAudio audio = speech_.Synthesize(script);
    std::vector<double> pitches;
    EXPECT_EQ(audio.marks.size(), script.spans.size()) << "the engine reported no mark for some span";
    if (audio.marks.size() != script.spans.size()) return pitches;
    for (size_t i = 0; i < audio.marks.size(); ++i) {
      EXPECT_EQ(audio.marks[i].name, std::to_string(i));
      const size_t begin = audio.marks[i].sample;
      const size_t end = i + 1 < audio.marks.size() ? audio.marks[i + 1].sample : audio.samples.size();
      EXPECT_LT(begin, end) << "span " << i << " is empty";
      pitches.push_back(MedianPitchHz(audio.samples, begin, end, audio.sampleRate));
      EXPECT_GT(pitches.back(), 0.0) << "span " << i << " has no voiced frame";
    }
    return pitches;
  }

  static std::string Show(const SpeechScript& script, const std::vector<double>& pitches) {
    std::string out;
    for (size_t i = 0; i < script.spans.size() && i < pitches.size(); ++i) {
      out += " " + ToUtf8(script.spans[i].text) + (script.spans[i].pitch == Pitch::High ? "(H)" : "(L)") + "=" +
             std::to_string(static_cast<int>(pitches[i])) + "Hz";
    }
    return out;
  }

  EspeakSpeech speech_{nullptr};
};

TEST_F(AccentSpeechTest, EveryHighSpanSoundsAtLeastATenthAboveItsLowNeighbours) {
  const std::u16string_view notations[] = {
      u"おに'に/かな'ぼー",
      u"たび'わみちずれ、よ'わなさけ",
      u"あ'おわ/あ'いより/い'でて、あ'いより/あ'おし",
      u"ももくり/さんね'ん、かき/はち'ねん",
      u"ひょーた'んから/こ'ま",
      kTitleNotation,
  };
  for (std::u16string_view notation : notations) {
    const SpeechScript script = ScriptFromPlan(PlanAccent(notation));
    const std::vector<double> pitches = PitchPerSpan(script);
    ASSERT_EQ(pitches.size(), script.spans.size()) << ToUtf8(notation);
    for (size_t i = 0; i < pitches.size(); ++i) {
      if (script.spans[i].pitch != Pitch::High) continue;
      for (size_t j : {i - 1, i + 1}) {
        if (j >= pitches.size() || script.spans[j].pitch != Pitch::Low) continue;
        EXPECT_GE(pitches[i], 1.10 * pitches[j])
            << ToUtf8(notation) << ": span " << i << " against " << j << ";" << Show(script, pitches);
      }
    }
  }
}

TEST_F(AccentSpeechTest, TheSameKanaFollowTheirAccentMark) {
  // あ'め (rain) falls after its first mora, あめ (candy) rises after it.
  const SpeechScript rain = ScriptFromPlan(PlanAccent(u"あ'め"));
  const SpeechScript candy = ScriptFromPlan(PlanAccent(u"あめ"));
  const std::vector<double> falling = PitchPerSpan(rain);
  const std::vector<double> rising = PitchPerSpan(candy);
  ASSERT_EQ(falling.size(), 2u);
  ASSERT_EQ(rising.size(), 2u);
  EXPECT_GE(falling[0], 1.10 * falling[1]) << Show(rain, falling);
  EXPECT_GE(rising[1], 1.10 * rising[0]) << Show(candy, rising);
}

TEST_F(AccentSpeechTest, AccentedProverbsLastAboutAsLongAsTheirKanaReadPlainly) {
  // The plain reading: the same kana as one SSML text without pitch spans, phrases apart.
  auto plainScript = [](std::u16string_view notation) {
    const AccentPlan plan = PlanAccent(notation);
    std::u16string text;
    for (const AccentPhrase& phrase : plan) {
      for (const Mora& mora : phrase.morae) text += mora.kana;
      text += phrase.pauseAfter == Pause::Long ? u"。" : phrase.pauseAfter == Pause::Short ? u"、" : u" ";
    }
    SpeechScript plain;
    plain.ssml = "<speak>" + ToUtf8(text) + "</speak>";
    return plain;
  };
  for (const CatalogueEntry& entry : BuiltInCatalogue()) {
    const double accented = speech_.Synthesize(entry.SpeakMoji).Seconds();
    const double plain = speech_.Synthesize(plainScript(entry.SpeakMoji)).Seconds();
    ASSERT_GT(plain, 0.3) << ToUtf8(entry.SpeakMoji);
    EXPECT_GT(accented, 0.85 * plain) << ToUtf8(entry.SpeakMoji);
    EXPECT_LT(accented, 1.15 * plain) << ToUtf8(entry.SpeakMoji);
  }
}

}  // namespace
}  // namespace numabe
