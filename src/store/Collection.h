// The proverbs the player has met, and the text of the file that keeps them between runs.
#pragma once
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "game/Catalogue.h"

namespace numabe {

// The collection file in the data folder: UTF-8, one catalogue reading a line, LF line ends.
// One file holds what was met on both levels.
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
// one, an extra proverb's reading, a stray header) is ignored, so garbage gives an empty
// collection and a file cut short keeps the lines it still has. A UTF-8 byte-order mark at the
// start is skipped. Never throws.
MetProverbs ParseCollection(std::string_view bytes);

// The file's bytes: the met readings in proverb-number order, each ended by LF. The same
// collection always gives the same bytes; an empty one gives none.
std::string SerializeCollection(const MetProverbs& met);

}  // namespace numabe
