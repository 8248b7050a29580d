// The accent plan of a notation: phrases, morae and the Tokyo pitch pattern, as tables of cases.
#include "sound/AccentPlan.h"

#include <gtest/gtest.h>

#include <string>

#include "text/Utf.h"

namespace numabe {
namespace {

// A plan written out: each phrase as its morae joined by |, the pitch of each mora (L or H),
// the nucleus, the declination step, and 、 or 。 when a pause follows; phrases joined by " / ".
std::string Describe(const AccentPlan& plan) {
  std::string out;
  for (const AccentPhrase& phrase : plan) {
    if (!out.empty()) out += " / ";
    std::string pitches;
    for (size_t i = 0; i < phrase.morae.size(); ++i) {
      out += (i > 0 ? "|" : "") + ToUtf8(phrase.morae[i].kana);
      pitches += phrase.morae[i].pitch == Pitch::High ? 'H' : 'L';
    }
    out += " " + pitches + " n" + std::to_string(phrase.nucleus) + " d" + std::to_string(phrase.declination);
    if (phrase.pauseAfter == Pause::Short) out += ToUtf8(u" 、");
    if (phrase.pauseAfter == Pause::Long) out += ToUtf8(u" 。");
  }
  return out;
}

struct Case {
  const char16_t* notation;
  const char* plan;
};

void ExpectPlans(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(PlanAccent(c.notation)), c.plan) << "notation: " << ToUtf8(c.notation);
  }
}

TEST(AccentPlan, PhrasesFollowTheTokyoPatternOfTheirNucleus) {
  ExpectPlans({
      {u"ね'こ", "ね|こ HL n1 d0"},                // head-high
      {u"かな'ぼー", "か|な|ぼ|ー LHLL n2 d0"},   // middle-high
      {u"いぬ'", "い|ぬ LH n2 d0"},                // tail-high, nothing after it to fall on
      {u"いぬ'も", "い|ぬ|も LHL n2 d0"},          // the particle after a tail-high word falls
      {u"さくら", "さ|く|ら LHH n0 d0"},           // flat
      {u"さくらも", "さ|く|ら|も LHHH n0 d0"},     // flat: the particle stays high
      {u"か", "か L n0 d0"},
      {u"か'", "か H n1 d0"},
      {u"あおい'ろ", "あ|お|い|ろ LHHL n3 d0"},
  });
}

TEST(AccentPlan, SmallKanaJoinTheMoraBefore) {
  ExpectPlans({
      {u"きょ'ー", "きょ|ー HL n1 d0"},
      {u"しゃしん", "しゃ|し|ん LHH n0 d0"},
      {u"いしゃの", "い|しゃ|の LHH n0 d0"},
      {u"ひょーた'んから", "ひょ|ー|た|ん|か|ら LHHLLL n3 d0"},
      {u"ティー", "ティ|ー LH n0 d0"},            // katakana
      {u"ゃま", "ゃ|ま LH n0 d0"},                // nothing before it to join
      {u"か/ゃま", "か L n0 d0 / ゃ|ま LH n0 d1"},  // nor across a phrase break
  });
}

TEST(AccentPlan, LongVowelNasalAndGeminateAreMoraeOfTheirOwn) {
  ExpectPlans({
      {u"ぼーし", "ぼ|ー|し LHH n0 d0"},
      {u"ほ'ーべん", "ほ|ー|べ|ん HLLL n1 d0"},
      {u"ぼーー", "ぼ|ー|ー LHH n0 d0"},
      {u"さんね'ん", "さ|ん|ね|ん LHHL n3 d0"},
      {u"かっぱ", "か|っ|ぱ LHH n0 d0"},
      {u"き'って", "き|っ|て HLL n1 d0"},
      {u"ボーシ", "ボ|ー|シ LHH n0 d0"},
      {u"かｰ", "か|ー LH n0 d0"},                // half-width mark
      // A ー with no vowel before it in its phrase lengthens nothing.
      {u"ー", ""},
      {u"ーあ", "あ L n0 d0"},
      {u"んー", "ん L n0 d0"},
      {u"かっー", "か|っ LH n0 d0"},
      {u"かな/ーあ", "か|な LH n0 d0 / あ L n0 d1"},
      {u"か'ー", "か|ー HL n1 d0"},              // an accent mark in between does not matter
  });
}

TEST(AccentPlan, LaterPhrasesOfASentenceStepDownAndPausesFollowTheirPhrase) {
  ExpectPlans({
      {u"ね'こ/いぬ'、さくら。か'ぜ/はな",
       "ね|こ HL n1 d0 / い|ぬ LH n2 d1 、 / さ|く|ら LHH n0 d2 。 / か|ぜ HL n1 d0 / は|な LH n0 d1"},
      {u"かな　だ", "か|な LH n0 d0 / だ L n0 d1"},  // white space breaks phrases too
      {u"かな／だ", "か|な LH n0 d0 / だ L n0 d1"},
      {u"かな//だ", "か|な LH n0 d0 / だ L n0 d1"},  // an empty phrase is no phrase
      {u"かな/、だ", "か|な LH n0 d0 、 / だ L n0 d1"},
      {u"かな,だ.の?よ!ね", "か|な LH n0 d0 、 / だ L n0 d1 。 / の L n0 d0 。 / よ L n0 d0 。 / ね L n0 d0"},
  });
}

TEST(AccentPlan, PausesNeverStartEndOrDouble) {
  ExpectPlans({
      {u"/かな/", "か|な LH n0 d0"},
      {u"、かな。", "か|な LH n0 d0"},
      {u"かな、。だ", "か|な LH n0 d0 。 / だ L n0 d0"},  // the longer pause wins
      {u"かな。、だ", "か|な LH n0 d0 。 / だ L n0 d0"},
      {u"かな、、だ", "か|な LH n0 d0 、 / だ L n0 d1"},
  });
}

TEST(AccentPlan, StrayMarksAndCharactersOutsideTheNotationAreLeftOut) {
  ExpectPlans({
      {u"", ""},
      {u"'/、。ー", ""},
      {u"'かな", "か|な LH n0 d0"},     // a mark before any mora
      {u"か'な'", "か|な HL n1 d0"},    // a second mark in one phrase
      {u"か’な", "か|な HL n1 d0"},     // other apostrophes are accent marks too
      {u"鬼に金棒", "に L n0 d0"},
      {u"かなABC123ぼー", "か|な|ぼ|ー LHHH n0 d0"},
      {u"か_な+ぼ#ー", "か|な|ぼ|ー LHHH n0 d0"},
  });
}

TEST(AccentPlan, TellingCatalogueEntriesInFull) {
  ExpectPlans({
      {u"おに'に/かな'ぼー", "お|に|に LHL n2 d0 / か|な|ぼ|ー LHLL n2 d1"},
      {u"たま'に/きず", "た|ま|に LHL n2 d0 / き|ず LH n0 d1"},
      {u"ぬかに/くぎ", "ぬ|か|に LHH n0 d0 / く|ぎ LH n0 d1"},
      {u"たなからぼたもち", "た|な|か|ら|ぼ|た|も|ち LHHHHHHH n0 d0"},
      {u"たび'わみちずれ、よ'わなさけ", "た|び|わ|み|ち|ず|れ LHLLLLL n2 d0 、 / よ|わ|な|さ|け HLLLL n1 d1"},
      {u"かべにみみ'あり。しょうじにめ'あり",
       "か|べ|に|み|み|あ|り LHHHHLL n5 d0 。 / しょ|う|じ|に|め|あ|り LHHHHLL n5 d0"},
      {u"あば'たも/え'くぼ", "あ|ば|た|も LHLL n2 d0 / え|く|ぼ HLL n1 d1"},
      {u"あ'おわ/あ'いより/い'でて、あ'いより/あ'おし",
       "あ|お|わ HLL n1 d0 / あ|い|よ|り HLLL n1 d1 / い|で|て HLL n1 d2 、 / "
       "あ|い|よ|り HLLL n1 d3 / あ|お|し HLL n1 d4"},
      {u"ひかれものの/こうた", "ひ|か|れ|も|の|の LHHHHH n0 d0 / こ|う|た LHH n0 d1"},
  });
}

}  // namespace
}  // namespace numabe
