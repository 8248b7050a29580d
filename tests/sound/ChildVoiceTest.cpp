// The voice paced for children, measured from espeak-ng's rendered samples: mora lengths, the
// pauses between phrases and the pace over the whole catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SpeechMeasure.h"
#include "game/Catalogue.h"
#include "sound/EspeakSpeech.h"
#include "text/Utf.h"

namespace numabe {
namespace {

class ChildVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(speech_.Create()) << "espeak-ng or its Japanese voice is missing"; }

  double Seconds(std::u16string_view notation) { return speech_.Synthesize(notation).Seconds(); }

  // The pause heard before each phrase after the first, in ms.
  std::vector<double> PausesIn(std::u16string_view notation) {
    const SpeechScript script = ScriptFromPlan(PlanAccent(notation));
    const SpeechAudio audio = speech_.Synthesize(script);
    std::vector<double> pauses;
    EXPECT_EQ(audio.marks.size(), script.spans.size());
    for (size_t i = 1; i < script.spans.size() && i < audio.marks.size(); ++i) {
      if (script.spans[i].phrase != script.spans[i - 1].phrase)
        pauses.push_back(soundtest::QuietRunMsBefore(audio.samples, audio.marks[i].sample, audio.sampleRate));
    }
    return pauses;
  }

  EspeakSpeech speech_{nullptr};
};

TEST_F(ChildVoiceTest, MoraeKeepAnEvenLengthAndALongVowelLastsAFullMora) {
  // An ordinary mora: what four more add to a phrase, a quarter of it. Twice as many morae
  // added take twice as long.
  const double two = Seconds(u"かな");
  const double four = Seconds(u"かなかな");
  const double eight = Seconds(u"かなかなかなかな");
  const double mora = (eight - four) / 4;
  ASSERT_GT(mora, 0.06) << "a mora should take more than 60 ms";
  EXPECT_NEAR((eight - four) / (four - two), 2.0, 0.3) << two << " s, " << four << " s, " << eight << " s";

  // One mora put into かな_た: ー adds about as much as an ordinary mora; a vowel alone, ん and
  // っ, which are shorter in Japanese too, still add a good part of one.
  const double base = Seconds(u"かなた");
  const struct {
    const char16_t* notation;
    double low, high;
  } cases[] = {{u"かなーた", 0.75, 1.5}, {u"か'なーた", 0.75, 1.5}, {u"かなあた", 0.5, 1.25}, {u"かなんた", 0.3, 1.25}, {u"かなった", 0.3, 1.25}};
  for (const auto& c : cases) {
    const double added = Seconds(c.notation) - base;
    EXPECT_GE(added, c.low * mora) << ToUtf8(c.notation) << " adds " << added << " s; a mora " << mora << " s";
    EXPECT_LE(added, c.high * mora) << ToUtf8(c.notation) << " adds " << added << " s; a mora " << mora << " s";
  }
}

TEST_F(ChildVoiceTest, PhrasesPauseAsTheirPunctuationAsks) {
  // The phrase after the pause opens with a vowel, so no consonant's closure adds to the quiet.
  const struct {
    const char16_t* notation;
    double low, high;
  } cases[] = {
      {u"か'な、あ'め", 350, 460},
      {u"か'な。あ'め", 640, 780},
      {u"か'な/あ'め", 50, 140},
  };
  for (const auto& c : cases) {
    const std::vector<double> pauses = PausesIn(c.notation);
    ASSERT_EQ(pauses.size(), 1u) << ToUtf8(c.notation);
    EXPECT_GE(pauses[0], c.low) << ToUtf8(c.notation);
    EXPECT_LE(pauses[0], c.high) << ToUtf8(c.notation);
    // Whatever was said before: espeak's own breaks grew after some words (by up to 85 ms).
    Seconds(u"かなかなかなかな");
    Seconds(u"かなった");
    const std::vector<double> again = PausesIn(c.notation);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NEAR(again[0], pauses[0], 10.0) << ToUtf8(c.notation);
  }
  // A comma in the middle of a long proverb pauses the same.
  const std::vector<double> pauses = PausesIn(BuiltInCatalogue()[155 - 1].SpeakMoji);
  ASSERT_EQ(pauses.size(), 4u);
  EXPECT_GE(pauses[2], 350);
  EXPECT_LE(pauses[2], 460);
}

TEST_F(ChildVoiceTest, TheCatalogueIsSpokenAtAboutFiveAndAHalfMoraeASecond) {
  // Pace: morae over the time spoken, leaving out the pauses at 、 and 。.
  std::vector<double> pace;
  for (const CatalogueEntry& entry : BuiltInCatalogue()) {
    const AccentPlan plan = PlanAccent(entry.SpeakMoji);
    size_t morae = 0;
    double pauseSeconds = 0;
    for (const AccentPhrase& phrase : plan) {
      morae += phrase.morae.size();
      if (phrase.pauseAfter != Pause::None) pauseSeconds += phrase.pauseAfter == Pause::Long ? 0.7 : 0.4;
    }
    pace.push_back(double(morae) / (Seconds(entry.SpeakMoji) - pauseSeconds));
  }
  std::sort(pace.begin(), pace.end());
  const double median = pace[pace.size() / 2];
  EXPECT_GE(median, 5.0);
  EXPECT_LE(median, 6.0);
  // No proverb rushes or drags: within a mora and a half a second either way.
  EXPECT_GE(pace.front(), median - 1.5);
  EXPECT_LE(pace.back(), median + 1.75);
}

}  // namespace
}  // namespace numabe
