// The proverbs the player has met, and the text of the file that keeps them between runs.
#pragma once
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "game/Catalogue.h"

namespace numabe {

// The collection file in the data folder: UTF-8, one catalogue reading a line, LF line ends.
// One file holds what was met on both levels. The game only ever adds lines at its end: a line it
// cannot read (damaged, or written by hand) is never dropped.
inline constexpr std::string_view kCollectionFileName = "Zukan.txt";

// The catalogue proverbs met so far, by proverb number. Extra proverbs never enter it.
class MetProverbs {
 public:
  bool Contains(int proverbNo) const;
  // Marks a catalogue proverb (1 to kCatalogueSize) as met. True only when it was not met
  // before; other numbers are refused and change nothing.
  bool Add(int proverbNo);
  int Count() const;
  // The met proverb numbers, ascending.
  std::vector<int> Numbers() const;

  friend bool operator==(const MetProverbs&, const MetProverbs&) = default;

 private:
  std::bitset<kCatalogueSize> met_;  // bit n - 1 stands for proverb n
};

// The collection a file's bytes describe. A line counts when, without its line end and the
// spaces and tabs around it, it is exactly a catalogue reading; every other line (a damaged
// one, an extra proverb's reading, a stray header) counts for nothing but stays in the file's
// text, so garbage gives an empty collection and a file cut short keeps the lines it still has.
// A UTF-8 byte-order mark at the start is skipped. Never throws.
MetProverbs ParseCollection(std::string_view bytes);

// Whether the bytes can be taken as the collection's text at all: false for a file in another
// encoding or no text (a NUL byte, a UTF-16 byte-order mark, or lines of which none is UTF-8),
// which a save must not add UTF-8 lines to. An empty file is text.
bool IsCollectionText(std::string_view bytes);

// The file's text with the reading of a catalogue proverb added as a line at its end: every byte
// of the text stays as it was (a last line without its end gets one first), and the new line ends
// as the text's last line did, CR LF or LF. Other numbers give the text unchanged.
std::string WithReadingAdded(std::string text, int proverbNo);

}  // namespace numabe
