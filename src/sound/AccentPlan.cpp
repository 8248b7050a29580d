// Notation to accent plan: split into phrases and morae, then apply the Tokyo pitch pattern.
#include "sound/AccentPlan.h"

#include <algorithm>

namespace numabe {
namespace {

bool IsHiragana(char16_t c) { return c >= u'ぁ' && c <= u'ゖ'; }
bool IsKatakana(char16_t c) { return c >= u'ァ' && c <= u'ヺ'; }

// Small kana that sound together with the kana before them; っ and ッ are morae of their own.
bool JoinsMoraBefore(char16_t c) {
  return std::u16string_view(u"ぁぃぅぇぉゃゅょゎゕゖァィゥェォャュョヮヵヶ").find(c) != std::u16string_view::npos;
}

bool IsLong(char16_t c) { return c == u'ー' || c == u'ｰ'; }
bool HasNoVowel(char16_t c) { return c == u'ん' || c == u'ン' || c == u'っ' || c == u'ッ'; }

bool IsAccent(char16_t c) { return c == u'\'' || c == u'’' || c == u'‘' || c == u'＇' || c == u'`'; }

bool IsPhraseBreak(char16_t c) {
  return c == u'/' || c == u'／' || c == u' ' || c == u'　' || c == u'\t' || c == u'\r' || c == u'\n';
}

Pause PauseOf(char16_t c) {
  switch (c) {
    case u'、': case u',': case u'，': case u'､':
      return Pause::Short;
    case u'。': case u'.': case u'．': case u'｡': case u'？': case u'?': case u'！': case u'!':
      return Pause::Long;
    default:
      return Pause::None;
  }
}

// The Tokyo pattern of one phrase from its nucleus.
void SetPitches(AccentPhrase& phrase) {
  const int n = phrase.nucleus;
  for (size_t i = 0; i < phrase.morae.size(); ++i) {
    const int position = static_cast<int>(i) + 1;
    bool high;
    if (n == 0) high = position > 1;
    else if (n == 1) high = position == 1;
    else high = position > 1 && position <= n;
    phrase.morae[i].pitch = high ? Pitch::High : Pitch::Low;
  }
}

}  // namespace

AccentPlan PlanAccent(std::u16string_view notation) {
  AccentPlan plan;
  AccentPhrase current;
  bool lengthenable = false;  // the last mora of the phrase has a vowel that ー can lengthen
  int inSentence = 0;         // phrases of the current sentence so far

  auto endPhrase = [&] {
    if (!current.morae.empty()) {
      SetPitches(current);
      current.declination = inSentence++;
      plan.push_back(std::move(current));
    }
    current = AccentPhrase{};
    lengthenable = false;
  };

  for (char16_t c : notation) {
    if (IsAccent(c)) {
      if (current.nucleus == 0 && !current.morae.empty()) current.nucleus = static_cast<int>(current.morae.size());
      continue;
    }
    if (IsPhraseBreak(c)) {
      endPhrase();
      continue;
    }
    if (Pause pause = PauseOf(c); pause != Pause::None) {
      endPhrase();
      if (plan.empty()) continue;  // nothing before it to pause after
      plan.back().pauseAfter = std::max(plan.back().pauseAfter, pause);
      if (plan.back().pauseAfter == Pause::Long) inSentence = 0;
      continue;
    }
    if (IsLong(c)) {
      if (lengthenable) current.morae.push_back(Mora{u"ー"});
      continue;
    }
    if (IsHiragana(c) || IsKatakana(c)) {
      if (JoinsMoraBefore(c) && !current.morae.empty() && current.morae.back().kana != u"ー") {
        current.morae.back().kana += c;
      } else {
        current.morae.push_back(Mora{std::u16string(1, c)});
      }
      lengthenable = !HasNoVowel(c);
      continue;
    }
    // Anything else is not notation (espeak would read it in English); it is left out.
  }
  endPhrase();
  if (!plan.empty()) plan.back().pauseAfter = Pause::None;  // nothing follows the last pause
  return plan;
}

}  // namespace numabe
