// Notation to espeak-ng text: a small state machine over the notation's characters.
#include "sound/SpeechNotation.h"

#include "text/Utf.h"
#include "text/Cp932.h"

namespace numabe {
namespace {

// The vowel of every hiragana from ぁ (U+3041) to ゖ (U+3096); '-' where there is none (っ, ん).
constexpr std::u16string_view kVowels =
    u"aaiiuueeoo"        // ぁあぃいぅうぇえぉお
    u"aaiiuueeoo"        // かがきぎくぐけげこご
    u"aaiiuueeoo"        // さざしじすずせぜそぞ
    u"aaii-uueeoo"       // ただちぢっつづてでとど
    u"aiueo"             // なにぬねの
    u"aaaiiiuuueeeooo"   // はばぱひびぴふぶぷへべぺほぼぽ
    u"aiueo"             // まみむめも
    u"aauuoo"            // ゃやゅゆょよ
    u"aiueo"             // らりるれろ
    u"aaieo-uae";        // ゎわゐゑをんゔゕゖ
static_assert(kVowels.size() == 0x3096 - 0x3041 + 1);

constexpr char16_t kLong = u'ー';
constexpr char16_t kNone = u'-';

bool IsHiragana(char16_t c) { return c >= 0x3041 && c <= 0x3096; }
bool IsKatakana(char16_t c) { return c >= 0x30A1 && c <= 0x30FA; }

char16_t VowelOf(char16_t kana) {
  if (IsHiragana(kana)) return kVowels[kana - 0x3041];
  if (kana >= 0x30A1 && kana <= 0x30F6) return kVowels[kana - 0x60 - 0x3041];
  switch (kana) {  // ヷヸヹヺ have no hiragana twin
    case u'ヷ': return u'a';
    case u'ヸ': return u'i';
    case u'ヹ': return u'e';
    case u'ヺ': return u'o';
    default: return kNone;
  }
}

char16_t VowelKana(char16_t vowel) {
  switch (vowel) {
    case u'a': return u'あ';
    case u'i': return u'い';
    case u'u': return u'う';
    case u'e': return u'え';
    default: return u'お';
  }
}

// 0 for no pause mark; a higher rank is a longer pause.
int PauseRank(char16_t c) {
  switch (c) {
    case u'、': case u',': case u'，': case u'､':
      return 1;
    case u'？': case u'?': case u'！': case u'!':
      return 2;
    case u'。': case u'.': case u'．': case u'｡':
      return 3;
    default:
      return 0;
  }
}

char16_t PauseMark(char16_t c) {
  switch (c) {
    case u',': case u'，': case u'､': return u'、';
    case u'?': return u'？';
    case u'!': return u'！';
    case u'.': case u'．': case u'｡': return u'。';
    default: return c;
  }
}

bool IsAccent(char16_t c) { return c == u'\'' || c == u'’' || c == u'‘' || c == u'＇' || c == u'`'; }

bool IsPhraseBreak(char16_t c) {
  return c == u'/' || c == u'／' || c == u' ' || c == u'　' || c == u'\t' || c == u'\r' || c == u'\n';
}

}  // namespace

std::u16string EspeakTextFromNotation(std::u16string_view notation) {
  std::u16string out;
  bool spaceDue = false;        // a phrase break waits for the next kana
  char16_t vowel = kNone;       // vowel of the last kana, what a following ー lengthens
  bool afterLong = false;       // the last character written was a lengthening

  for (char16_t c : notation) {
    if (IsAccent(c)) continue;
    if (IsPhraseBreak(c)) {
      spaceDue = !out.empty() && PauseRank(out.back()) == 0;  // a pause already separates
      vowel = kNone;
      afterLong = false;
      continue;
    }
    if (int rank = PauseRank(c); rank > 0) {
      spaceDue = false;
      vowel = kNone;
      afterLong = false;
      if (out.empty()) continue;
      if (int last = PauseRank(out.back()); last > 0) {
        if (rank > last) out.back() = PauseMark(c);
        continue;
      }
      out += PauseMark(c);
      continue;
    }
    if (c == kLong || c == u'ｰ') {
      if (vowel == kNone) continue;
      out += afterLong ? VowelKana(vowel) : kLong;
      afterLong = true;
      continue;
    }
    if (IsHiragana(c) || IsKatakana(c)) {
      if (spaceDue) out += u' ';
      spaceDue = false;
      out += c;
      vowel = VowelOf(c);  // none after っ and ん, so a ー there is dropped
      afterLong = false;
      continue;
    }
    // Anything else would make espeak switch to English ("Chinese letter"); it is not notation.
  }
  while (!out.empty() && PauseRank(out.back()) > 0) out.pop_back();
  return out;
}

std::string EspeakTextFromCp932Notation(std::string_view cp932Notation) {
  auto decoded = cp932::TryDecode(cp932Notation);
  if (!decoded) return {};
  return ToUtf8(EspeakTextFromNotation(*decoded));
}

}  // namespace numabe
