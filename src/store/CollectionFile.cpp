// Reading and writing the collection file as a whole.
#include "store/CollectionFile.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

#include "store/FileSystem.h"

namespace numabe {
namespace {

// A full collection is about 9 KB; anything this large is not our file.
constexpr std::uintmax_t kLargestCollectionFile = 1 << 20;

}  // namespace

MetProverbs ReadCollectionFile(const std::filesystem::path& file, CollectionFileState* state) {
  CollectionFileState ignored;
  CollectionFileState& found = state ? *state : ignored;
  found = CollectionFileState::Unreadable;
  try {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
      found = CollectionFileState::Missing;
      return {};
    }
    if (error || !std::filesystem::is_regular_file(status)) return {};
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kLargestCollectionFile) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return {};
    bytes.resize(static_cast<size_t>(in.gcount()));
    found = CollectionFileState::Read;
    return ParseCollection(bytes);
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
