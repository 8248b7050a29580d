// What each built-in proverb teaches, in one plain sentence a ten-year-old can read.
#pragma once
#include <string>

namespace numabe {

// The meaning of a catalogue proverb (1 to kCatalogueSize). Extra proverbs, 0 and other
// numbers have none: the result is then an empty text. The texts live for the whole run.
const std::u16string& MeaningOf(int proverbNo);

}  // namespace numabe
