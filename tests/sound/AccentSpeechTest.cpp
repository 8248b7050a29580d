// The real espeak-ng engine speaking the accent: the pitch of every span measured from its samples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccentMeasure.h"
#include "game/Catalogue.h"
#include "sound/EspeakSpeech.h"
#include "text/Utf.h"

namespace numabe {
namespace {

class AccentSpeechTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(speech_.Create()) << "espeak-ng or its Japanese voice is missing"; }

  // The measured pitch of every span of the script, found through the marks that open the spans,
  // and of the last half of every span (where a fall inside it would show); fails the test when
  // the engine does not report every mark in order.
  using Measured = soundtest::HeardSpans;

  Measured Measure(const SpeechScript& script) {
    const SpeechAudio audio = speech_.Synthesize(script);
    std::vector<soundtest::HeardMark> marks;
    for (const SpeechMark& mark : audio.marks) marks.push_back({mark.name, mark.sample});
    Measured measured = soundtest::MeasureSpans(script, audio.samples, audio.sampleRate, marks);
    EXPECT_EQ(measured.fault, "");
    if (measured.span.size() != script.spans.size()) measured.span.clear();
    return measured;
  }

  std::vector<double> PitchPerSpan(const SpeechScript& script) { return Measure(script).span; }

  static std::string Show(const SpeechScript& script, const std::vector<double>& pitches) {
    return soundtest::ShowSpans(script, pitches);
  }

  EspeakSpeech speech_{nullptr};
};

TEST_F(AccentSpeechTest, EveryHighSpanSoundsAtLeastATenthAboveItsLowNeighbours) {
  // Proverbs as the game speaks them: falls early, late and at the end of a phrase, pauses,
  // long vowels and small kana, a verb falling before its ず or ぬ (76, 89), a passive (83),
  // flat compounds (9, 105), and the game's own name.
  std::vector<std::u16string_view> notations;
  for (int no : {1, 15, 155, 16, 20, 76, 89, 83, 9, 105}) notations.push_back(BuiltInCatalogue()[no - 1].SpeakMoji);
  notations.push_back(kTitleNotation);
  for (std::u16string_view notation : notations) {
    const SpeechScript script = ScriptFromPlan(PlanAccent(notation));
    const std::vector<double> pitches = PitchPerSpan(script);
    ASSERT_EQ(pitches.size(), script.spans.size()) << ToUtf8(notation);
    for (const std::string& fault : soundtest::HighSpansNotAbove(script, pitches))
      ADD_FAILURE() << ToUtf8(notation) << ": " << fault << ";" << Show(script, pitches);
  }
}

TEST_F(AccentSpeechTest, VerbsBeforeZuOrNuAndPassivesFallWhereMarkedAndFlatCompoundsNever) {
  // One phrase of a proverb: the spans its notation makes (kana and pitch), then what is heard.
  // A verb with an accent falls right before ず or ぬ, so the mora before them is the high one;
  // a passive of an accented verb keeps an accent on れ; a flat compound rises after its first
  // mora and stays up to its end.
  struct Span {
    std::u16string_view text;
    Pitch pitch;
  };
  const struct {
    int no;
    int phrase;
    std::vector<Span> spans;
  } cases[] = {
      {76, 2, {{u"ま", Pitch::Low}, {u"た", Pitch::High}, {u"ず", Pitch::Low}}},      // 待たず
      {148, 2, {{u"た", Pitch::Low}, {u"た", Pitch::High}, {u"ず", Pitch::Low}}},     // 立たず
      {89, 0, {{u"と", Pitch::Low}, {u"ら", Pitch::High}, {u"ぬ", Pitch::Low}}},      // 捕らぬ
      {83, 2, {{u"う", Pitch::Low}, {u"たれ", Pitch::High}, {u"る", Pitch::Low}}},    // 打たれる
      {9, 1, {{u"も", Pitch::Low}, {u"ちぐされ", Pitch::High}}},                      // 持ち腐れ
      {105, 0, {{u"い", Pitch::Low}, {u"きうまの", Pitch::High}}},                    // 生き馬の
  };
  for (const auto& c : cases) {
    const std::u16string_view notation = BuiltInCatalogue()[c.no - 1].SpeakMoji;
    SCOPED_TRACE("proverb " + std::to_string(c.no) + " " + ToUtf8(notation));
    const SpeechScript script = ScriptFromPlan(PlanAccent(notation));
    std::vector<size_t> phraseSpans;
    for (size_t i = 0; i < script.spans.size(); ++i) {
      if (script.spans[i].phrase == c.phrase) phraseSpans.push_back(i);
    }
    if (phraseSpans.size() != c.spans.size()) {
      ADD_FAILURE() << "phrase " << c.phrase << " has " << phraseSpans.size() << " spans, not " << c.spans.size();
      continue;
    }
    for (size_t k = 0; k < c.spans.size(); ++k) {
      EXPECT_EQ(ToUtf8(script.spans[phraseSpans[k]].text), ToUtf8(c.spans[k].text)) << "span " << k;
      EXPECT_EQ(script.spans[phraseSpans[k]].pitch == Pitch::High, c.spans[k].pitch == Pitch::High)
          << "span " << k << " high";
    }

    const Measured heard = Measure(script);
    if (heard.span.size() != script.spans.size()) continue;  // Measure has reported the fault
    std::string tails;
    for (size_t i : phraseSpans) tails += " " + std::to_string(static_cast<int>(heard.tail[i])) + "Hz";
    const std::string shown = Show(script, heard.span) + "; last halves in the phrase:" + tails;
    RecordProperty("proverb_" + std::to_string(c.no), shown);
    const size_t low = phraseSpans[0];
    const size_t high = phraseSpans[1];
    EXPECT_GE(heard.span[high], 1.10 * heard.span[low]) << shown;
    if (c.spans.size() == 3) {
      // The fall: the mora after the accent is heard below it.
      EXPECT_GE(heard.span[high], 1.10 * heard.span[phraseSpans[2]]) << shown;
    } else {
      // No fall: the end of the compound is still heard above its low first mora.
      EXPECT_GE(heard.tail[high], 1.10 * heard.span[low]) << shown;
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

TEST_F(AccentSpeechTest, AccentedProverbsLastAboutAsLongAsTheirMoraeSpokenOnOnePitch) {
  // The same morae with every phrase in one span: the pitch spans' extra word boundaries, and
  // the ん said as a syllable of its own where it opens a span, cost little time (a quarter at
  // the very most, measured over the catalogue), so the melody hardly slows a proverb down.
  for (const CatalogueEntry& entry : BuiltInCatalogue()) {
    AccentPlan flat = PlanAccent(entry.SpeakMoji);
    for (AccentPhrase& phrase : flat) {
      for (Mora& mora : phrase.morae) mora.pitch = Pitch::Low;
    }
    const double accented = speech_.Synthesize(entry.SpeakMoji).Seconds();
    const double plain = speech_.Synthesize(ScriptFromPlan(flat)).Seconds();
    ASSERT_GT(plain, 0.3) << ToUtf8(entry.SpeakMoji);
    EXPECT_GT(accented, 0.85 * plain) << ToUtf8(entry.SpeakMoji);
    EXPECT_LT(accented, 1.3 * plain) << ToUtf8(entry.SpeakMoji);
  }
}

TEST_F(AccentSpeechTest, ThePitchTurnsOnALongVowelOrANasalWhereTheAccentSays) {
  // 方便 falls after its first mora, in the middle of its long ほー; 晴天 rises on the ー of せー;
  // 三年 rises on its first ん and falls on its last; 考え rises on its ん. The mora is heard
  // from the mark that opens its span, over its first 80 ms, against the span before it.
  const struct {
    const char16_t* notation;
    size_t span;
    bool falls;
  } cases[] = {
      {u"ほ'ーべん", 1, true}, {u"せーてんの", 1, false}, {u"きょ'ーの", 1, true}, {u"こーかいさきに", 1, false},
      {u"さんね'ん", 1, false}, {u"さんね'ん", 2, true}, {u"かんが'え", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.notation) + " at span " + std::to_string(c.span));
    const SpeechScript script = ScriptFromPlan(PlanAccent(c.notation));
    ASSERT_GT(script.spans.size(), c.span);
    const char16_t first = script.spans[c.span].text.front();
    ASSERT_TRUE(first == u'ー' || first == u'ん') << "the span opens with " << ToUtf8(script.spans[c.span].text);
    const SpeechAudio audio = speech_.Synthesize(script);
    ASSERT_EQ(audio.marks.size(), script.spans.size());
    const size_t turn = audio.marks[c.span].sample;
    const double before =
        soundtest::MedianPitchHz(audio.samples, audio.marks[c.span - 1].sample, turn, audio.sampleRate);
    const double after =
        soundtest::MedianPitchHz(audio.samples, turn, turn + size_t(audio.sampleRate) * 80 / 1000, audio.sampleRate);
    ASSERT_GT(before, 0.0);
    ASSERT_GT(after, 0.0);
    if (c.falls) EXPECT_GE(before, 1.10 * after) << before << " Hz, then " << after << " Hz";
    else EXPECT_GE(after, 1.10 * before) << before << " Hz, then " << after << " Hz";
  }
}

TEST_F(AccentSpeechTest, EveryNasalThatOpensASpanOfTheCatalogueTurnsThePitchItself) {
  // Every span of the catalogue and the game's name that starts with ん, after a span of the
  // other pitch: the ん is heard at its own span's pitch from its mark on (over the first 80 ms,
  // against the span before), and none of it is said in the span before, which lasts as long as
  // it does when the span after starts without the ん. (espeak once split a held ん across the
  // word boundary: its first half came at the pitch before, in 141 and 160.)
  std::vector<std::u16string_view> notations{kTitleNotation};
  for (const CatalogueEntry& entry : BuiltInCatalogue()) notations.push_back(entry.SpeakMoji);
  int checked = 0;
  for (std::u16string_view notation : notations) {
    const SpeechScript script = ScriptFromPlan(PlanAccent(notation));
    for (size_t i = 1; i < script.spans.size(); ++i) {
      const SpeechSpan& span = script.spans[i];
      if (span.text.front() != u'ん' || span.phrase != script.spans[i - 1].phrase) continue;
      SCOPED_TRACE(ToUtf8(notation) + " at span " + std::to_string(i) + " [" + span.phonemes + "]");
      ++checked;
      const SpeechAudio audio = speech_.Synthesize(script);
      ASSERT_EQ(audio.marks.size(), script.spans.size());
      const size_t turn = audio.marks[i].sample;
      const double before = soundtest::MedianPitchHz(audio.samples, audio.marks[i - 1].sample, turn, audio.sampleRate);
      const double after =
          soundtest::MedianPitchHz(audio.samples, turn, turn + size_t(audio.sampleRate) * 80 / 1000, audio.sampleRate);
      ASSERT_GT(before, 0.0);
      ASSERT_GT(after, 0.0);
      if (span.pitch == Pitch::High) EXPECT_GE(after, 1.10 * before) << before << " Hz, then " << after << " Hz";
      else EXPECT_GE(before, 1.10 * after) << before << " Hz, then " << after << " Hz";

      // The same script with the ん left out of its span: the span before keeps its length.
      const std::string nasal = span.phonemes.substr(0, 2);
      if (span.phonemes.size() == nasal.size()) continue;  // the ん is all the span says
      SpeechScript without = script;
      const std::string said = "<mark name=\"" + std::to_string(i) + "\"/><prosody pitch=\"" +
                               std::to_string(span.espeakPitch) + "\">[[" + span.phonemes;
      const size_t at = without.ssml.find(said);
      ASSERT_NE(at, std::string::npos) << without.ssml;
      without.ssml.erase(at + said.size() - span.phonemes.size(), nasal.size());
      const SpeechAudio control = speech_.Synthesize(without);
      ASSERT_EQ(control.marks.size(), script.spans.size());
      const double ms = 1000.0 * double(turn - audio.marks[i - 1].sample) / audio.sampleRate;
      const double controlMs = 1000.0 * double(control.marks[i].sample - control.marks[i - 1].sample) / control.sampleRate;
      EXPECT_LE(ms, controlMs + 25) << "the span before lasts " << ms << " ms, " << controlMs << " ms without the ん";
    }
  }
  EXPECT_GE(checked, 2);  // 141 and 160 at least
}

}  // namespace
}  // namespace numabe
