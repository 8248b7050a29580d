// Fuzzes the collection file (Zukan.txt): its reading at start-up and the writing back of a proverb
// met, which must keep every byte the file held.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "game/Catalogue.h"
#include "store/Collection.h"

using namespace numabe;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(fuzz::AsBytes(data, size));
  const MetProverbs met = ParseCollection(bytes);
  Require(met.Count() <= kCatalogueSize, "only catalogue proverbs are met");
  for (int n : met.Numbers()) Require(n >= 1 && n <= kCatalogueSize, "a met number is a catalogue proverb");
  // The game writes back only a file it could take as its text.
  if (!IsCollectionText(bytes)) return 0;

  // The proverb met next: any number, so the ones outside the catalogue are tried too.
  const int proverbNo = size > 0 ? static_cast<int>(data[size - 1]) - 40 : 1;
  const std::string written = WithReadingAdded(bytes, proverbNo);
  Require(written.compare(0, bytes.size(), bytes) == 0, "every byte the file held is written back");
  Require(IsCollectionText(written), "the file written back is still the collection's text");
  const MetProverbs after = ParseCollection(written);
  for (int n : met.Numbers()) Require(after.Contains(n), "a proverb met before stays met");
  const bool catalogue = proverbNo >= 1 && proverbNo <= kCatalogueSize;
  Require(after.Contains(proverbNo) == (catalogue || met.Contains(proverbNo)), "the proverb met is in the file");
  Require(after.Count() == met.Count() + (catalogue && !met.Contains(proverbNo) ? 1 : 0),
          "nothing but the proverb met is added");
  if (!catalogue) Require(written == bytes, "a number outside the catalogue changes nothing");
  return 0;
}
