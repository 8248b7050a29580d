// Reading and writing the collection file as a whole.
#include "store/CollectionFile.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

#include "store/AtomicFile.h"

namespace numabe {
namespace {

// A full collection is about 9 KB; anything this large is not our file.
constexpr std::uintmax_t kLargestCollectionFile = 1 << 20;

}  // namespace

MetProverbs ReadCollectionFile(const std::filesystem::path& file) {
  try {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kLargestCollectionFile) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return ParseCollection(bytes);
  } catch (const std::exception&) {
    return {};
  }
}

bool WriteCollectionFile(const std::filesystem::path& file, const MetProverbs& met) {
  try {
    // Through a temporary file and a rename: a crash or a full disk never leaves half a collection.
    return WriteFileAtomically(file.string(), SerializeCollection(met));
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace numabe
