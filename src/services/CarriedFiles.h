// The player's files as carried to and from another computer: each file's name and its bytes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace numabe {

// One of the player's files, named as in the data folder, with the bytes it holds there.
struct CarriedFile {
  std::string name;
  std::string bytes;
};

// One entry of a zip as its directory lists it, before anything is inflated.
struct CarriedEntry {
  std::string name;
  std::uint64_t size = 0;  // the uncompressed size the zip claims
};

// Why a set of carried files is not taken; the file at fault, when one is.
enum class CarryFault {
  Damaged,    // the zip could not be read
  Empty,      // nothing of ours in it
  NotOurs,    // a name that is none of the player's files (a folder, a path such as ../x)
  Twice,      // one of the files twice
  TooMany,    // more entries than the player's files could ever make
  TooLarge,   // a file larger than any of ours can be
  Unpaired,   // a level's record without its settings file, or the other way round
  Record,     // a record the load refuses
  Collection, // a collection file the load refuses
};

struct CarryRefusal {
  CarryFault fault = CarryFault::Damaged;
  std::string file;  // the name at fault; empty when no one file is
};

// What a host read in: the files, or why it stopped before it had them (the zip's listing refused,
// a damaged zip).
struct CarriedSet {
  std::vector<CarriedFile> files;
  std::optional<CarryRefusal> refusal;
};

}  // namespace numabe
