// Furigana: which characters of a written form carry a reading over them, and which reading.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "text/Ruby.h"

namespace numabe {

// The furigana of a catalogue proverb (1 to kCatalogueSize), runs in the order of the written
// form; nothing for other numbers. Put back between the kana of the written form, the readings
// give the proverb's reading.
const std::vector<RubySpan>& BuiltInFurigana(int proverbNo);

// The furigana of a written form the game does not know (the player's own proverbs), worked out
// from the kana it shares with its reading: each run of characters other than kana gets the part
// of the reading between the kana around it, when the kana allow one split only. Katakana count
// as the hiragana they sound like. Any other case (no split, or several) puts the whole reading
// over the whole written form; a written form that is its reading gets none.
std::vector<RubySpan> SplitFurigana(std::u16string_view written, std::u16string_view reading);

// The written form of a furigana mark-up ("[鬼|おに]に[金棒|かなぼう]") and its runs; throws
// std::invalid_argument for a mark-up that is not well formed.
struct RubyText {
  std::u16string written;
  std::vector<RubySpan> spans;
};
RubyText ParseRubyMarkup(std::u16string_view markup);

}  // namespace numabe
