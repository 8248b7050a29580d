// Turning the game's speech notation into plain kana text for espeak-ng's Japanese voice.
#pragma once
#include <string>
#include <string_view>

namespace numabe {

// The notation is kana as pronounced, ' after the accented mora, / between accent phrases,
// 、 and 。 as pauses and ー for long vowels. espeak-ng reads ' as a pause and / as the English
// word "slash", and anything but kana in English, so:
//  - accent marks are dropped (espeak places its own accent);
//  - / and white space become one space, a phrase break without a real pause;
//  - 、 。 ？ ！ stay (ASCII , . ? ! become them); a pause never starts or ends the text and
//    never doubles, a stronger one (。) winning over a weaker one (、) next to it;
//  - ー after a kana stays (espeak makes a true long vowel of it); a further ー in a row repeats
//    the vowel of that kana; ー with no vowel before it (first, after ん or っ) is dropped;
//  - any other character (kanji, Latin letters, symbols) is dropped;
//  - kana pass unchanged: は of the topic is already written わ in the notation.
std::u16string EspeakTextFromNotation(std::u16string_view notation);

// The same for the notation as CP932 bytes; the result is UTF-8 and is empty when the bytes
// are not CP932 or nothing speakable is left.
std::string EspeakTextFromCp932Notation(std::string_view cp932Notation);

}  // namespace numabe
