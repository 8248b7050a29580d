// How the game's speech notation becomes text for espeak-ng's Japanese voice.
#include "sound/SpeechNotation.h"

#include <gtest/gtest.h>

#include "text/Utf.h"
#include "text/Cp932.h"

namespace numabe {
namespace {

struct Case {
  const char16_t* notation;
  const char16_t* text;
};

void ExpectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(EspeakTextFromNotation(c.notation)), ToUtf8(c.text)) << "notation: " << ToUtf8(c.notation);
  }
}

TEST(SpeechNotation, CatalogueNotationsLoseAccentsAndKeepPhrasesAndPauses) {
  ExpectAll({
      {u"おに'に/かな'ぼー", u"おにに かなぼー"},
      {u"たなからぼたもち", u"たなからぼたもち"},
      {u"たび'わみちずれ、よ'わなさけ", u"たびわみちずれ、よわなさけ"},
      {u"かべにみみ'あり。しょうじにめ'あり", u"かべにみみあり。しょうじにめあり"},
      {u"あ'おわ/あ'いより/い'でて、あ'いより/あ'おし", u"あおわ あいより いでて、あいより あおし"},
      {u"ぬまべのとか'げさん", u"ぬまべのとかげさん"},
      {u"はなより/だ'んご", u"はなより だんご"},  // は is spoken as written: the notation writes the topic わ
  });
}

TEST(SpeechNotation, LongVowelMarkLengthensThePrecedingKanaOnly) {
  ExpectAll({
      {u"ぼー", u"ぼー"},
      {u"しょー", u"しょー"},        // the vowel of a small kana
      {u"ボー", u"ボー"},            // katakana
      {u"ぼーー", u"ぼーお"},        // a second mark repeats the vowel
      {u"きゅーーー", u"きゅーうう"},
      {u"ー", u""},                  // nothing to lengthen
      {u"んー", u"ん"},
      {u"かっー", u"かっ"},
      {u"かな/ーあ", u"かな あ"},    // a phrase break ends the vowel
      {u"かな、ーあ", u"かな、あ"},
      {u"か'ー", u"かー"},           // an accent mark in between does not
      {u"かｰ", u"かー"},             // half-width mark
  });
}

TEST(SpeechNotation, PausesNeverStartEndOrDouble) {
  ExpectAll({
      {u"/かな/", u"かな"},
      {u"、かな。", u"かな"},
      {u"かな//だ", u"かな だ"},
      {u"かな/ /だ", u"かな だ"},
      {u"かな/、だ", u"かな、だ"},
      {u"かな、/だ", u"かな、だ"},
      {u"かな、。だ", u"かな。だ"},  // the longer pause wins
      {u"かな。、だ", u"かな。だ"},
      {u"かな,だ.の?よ!ね", u"かな、だ。の？よ！ね"},
      {u"かな　だ", u"かな だ"},     // ideographic space
  });
}

TEST(SpeechNotation, CharactersOutsideTheNotationAreDropped) {
  ExpectAll({
      {u"", u""},
      {u"'/、。ー", u""},
      {u"鬼に金棒", u"に"},
      {u"かなABC123ぼー", u"かなぼー"},
      {u"か_な+ぼ#ー", u"かなぼー"},
      {u"か’な＇ぼ`ー", u"かなぼー"},  // other apostrophes count as accent marks
  });
}

TEST(SpeechNotation, Cp932NotationBecomesUtf8Text) {
  EXPECT_EQ(EspeakTextFromCp932Notation(cp932::Encode(u"おに'に/かな'ぼー")), ToUtf8(u"おにに かなぼー"));
  EXPECT_EQ(EspeakTextFromCp932Notation(cp932::Encode(u"ぬかに/くぎ")), ToUtf8(u"ぬかに くぎ"));
}

TEST(SpeechNotation, BytesThatAreNotCp932GiveNothingToSay) {
  EXPECT_EQ(EspeakTextFromCp932Notation(""), "");
  EXPECT_EQ(EspeakTextFromCp932Notation("\x82"), "");  // a lead byte cut off
  EXPECT_EQ(EspeakTextFromCp932Notation(cp932::Encode(u"かな") + "\x82"), "");
}

}  // namespace
}  // namespace numabe
