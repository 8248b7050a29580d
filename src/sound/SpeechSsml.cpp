// Accent plan to SSML: spans of equal pitch, each opened by a mark, inside one pitch range.
#include "sound/SpeechSsml.h"

#include <algorithm>

#include "text/Utf.h"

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

constexpr char16_t kNone = u'-';

char16_t VowelOf(char16_t kana) {
  if (kana >= 0x3041 && kana <= 0x3096) return kVowels[kana - 0x3041];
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

int PitchOf(Pitch pitch, int declination) {
  const int low = std::max(kLowestPitch, kLowPitch - kDeclinationStep * declination);
  return pitch == Pitch::High ? low + kHighRise : low;
}

// ー, ん and っ have no vowel of their own, and espeak sets pitch on vowels only.
bool IsSpecialMora(const Mora& mora) {
  return mora.kana == u"ー" || mora.kana == u"ん" || mora.kana == u"っ" || mora.kana == u"ン" || mora.kana == u"ッ";
}

// Appends the morae of one phrase to the spans; a new span starts where the pitch changes,
// except at a mora without a vowel, which keeps the mora before it company.
void AddPhraseSpans(const AccentPhrase& phrase, int index, std::vector<SpeechSpan>& spans) {
  char16_t vowel = kNone;
  bool afterLong = false;
  bool first = true;
  for (const Mora& mora : phrase.morae) {
    const bool isLong = mora.kana == u"ー";
    if (first || (!IsSpecialMora(mora) && mora.pitch != spans.back().pitch)) {
      spans.push_back(SpeechSpan{{}, mora.pitch, index, PitchOf(mora.pitch, phrase.declination)});
    }
    first = false;
    if (isLong) {
      // espeak makes a true long vowel of one ー; a second in a row it would read as a letter.
      spans.back().text += afterLong ? VowelKana(vowel) : u'ー';
      afterLong = true;
      continue;
    }
    spans.back().text += mora.kana;
    vowel = VowelOf(mora.kana.back());
    afterLong = false;
  }
}

}  // namespace

SpeechScript ScriptFromPlan(const AccentPlan& plan) {
  SpeechScript script;
  if (plan.empty()) return script;
  std::vector<size_t> phraseEnds;  // index of the first span after each phrase
  for (size_t p = 0; p < plan.size(); ++p) {
    AddPhraseSpans(plan[p], static_cast<int>(p), script.spans);
    phraseEnds.push_back(script.spans.size());
  }

  std::string& ssml = script.ssml;
  ssml = "<speak><prosody range=\"" + std::to_string(kPitchRange) + "\">";
  size_t phrase = 0;
  for (size_t i = 0; i < script.spans.size(); ++i) {
    const SpeechSpan& span = script.spans[i];
    ssml += "<mark name=\"" + std::to_string(i) + "\"/><prosody pitch=\"" + std::to_string(span.espeakPitch) +
            "\">" + ToUtf8(span.text) + "</prosody>";
    if (i + 1 == phraseEnds[phrase]) {
      if (plan[phrase].pauseAfter == Pause::Short) ssml += ToUtf8(u"、");
      if (plan[phrase].pauseAfter == Pause::Long) ssml += ToUtf8(u"。");
      ++phrase;
    }
  }
  ssml += "</prosody></speak>";

  // Every span boundary inside a phrase is a word boundary espeak would not have made (phrase
  // boundaries it makes anyway). Measured over the catalogue, each costs about 0.6 of a mora's
  // time; speaking that much faster keeps the proverbs within about 10 % of their plain length.
  size_t morae = 0;
  for (const AccentPhrase& p : plan) morae += p.morae.size();
  const double extraBoundaries = double(script.spans.size() - plan.size());
  script.rateFactor = 1.0 + kBoundaryCost * extraBoundaries / double(morae);
  return script;
}

}  // namespace numabe
