// The pitch accent a speech notation asks for: accent phrases of morae, each mora low or high.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numabe {

enum class Pitch : uint8_t { Low, High };

// The pause after an accent phrase: none (a phrase break or the end), short (、) or long (。).
enum class Pause : uint8_t { None, Short, Long };

struct Mora {
  std::u16string kana;  // one kana with any small kana that joins it, or ー, ん, っ alone
  Pitch pitch = Pitch::Low;

  bool operator==(const Mora&) const = default;
};

struct AccentPhrase {
  std::vector<Mora> morae;
  int nucleus = 0;      // the accented mora counted from 1; 0 for a phrase without accent
  int declination = 0;  // how many phrases of the same sentence come before this one
  Pause pauseAfter = Pause::None;

  bool operator==(const AccentPhrase&) const = default;
};

using AccentPlan = std::vector<AccentPhrase>;

// Reads a notation: kana as pronounced, ' right after the accented mora, / (or white space)
// between accent phrases, 、 and 。 as pauses.
//  - A mora is one kana; a small kana (ゃ, ぁ, ...) joins the mora before it in its phrase;
//    ー, ん and っ are morae of their own. A ー with no vowel before it in its phrase (first,
//    or after ん or っ) lengthens nothing and is dropped.
//  - Tokyo pattern, for a phrase whose accent nucleus is mora n: mora 1 is low unless n = 1,
//    morae 2..n are high, the morae after n are low. A phrase without a mark is low on its
//    first mora and high on the rest. A mark before any mora, or a second mark, is ignored.
//  - Each phrase counts the phrases of its sentence before it (declination); a sentence ends
//    at 。 (or ? !), not at 、.
//  - A pause follows the phrase before it; pauses never start or end the plan and never
//    double (the longer one wins). ASCII , . and full-width punctuation count as 、 and 。.
//  - Anything else (kanji, Latin letters, symbols) is not notation and is dropped; phrases
//    left without morae vanish.
AccentPlan PlanAccent(std::u16string_view notation);

}  // namespace numabe
