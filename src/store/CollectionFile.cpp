// Reading and writing the collection file as a whole.
#include "store/CollectionFile.h"

#include <cstdint>
#include <optional>
#include <string>

#include "store/FileSystem.h"

namespace numabe {
namespace {

// A full collection is about 9 KB; anything this large is not our file.
constexpr std::size_t kLargestCollectionFile = 1 << 20;

}  // namespace

MetProverbs ReadCollectionFile(const std::filesystem::path& file, CollectionFileState* state, IFileSystem& fs) {
  CollectionFileState ignored;
  CollectionFileState& found = state ? *state : ignored;
  found = CollectionFileState::Unreadable;
  try {
    // One byte past the largest collection tells a file that is too large without reading it all.
    const std::optional<std::string> bytes = fs.Read(file, kLargestCollectionFile + 1);
    if (!bytes) {
      found = CollectionFileState::Missing;
      return {};
    }
    if (bytes->size() > kLargestCollectionFile) return {};
    found = CollectionFileState::Read;
    return ParseCollection(*bytes);
  } catch (const std::exception&) {
    return {};
  }
}

bool WriteCollectionFile(const std::filesystem::path& file, const MetProverbs& met, IFileSystem& fs) {
  try {
    // Through a temporary file and a rename, like the saved games: a crash or a full disk never
    // leaves half a collection.
    ReplaceFile(file, SerializeCollection(met), fs);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace numabe
