// Reading and writing the collection file as a whole.
#include "store/CollectionFile.h"

#include <optional>
#include <string>

#include "store/FileSystem.h"

namespace numabe {
namespace {

// A full collection is about 9 KB; anything this large is not our file.
constexpr std::size_t kLargestCollectionFile = 1 << 20;

}  // namespace

bool IsCollectionFileContent(std::string_view bytes) {
  return bytes.size() <= kLargestCollectionFile && IsCollectionText(bytes);
}

CollectionFileContent ReadCollectionFile(const std::filesystem::path& file, IFileSystem& fs) {
  CollectionFileContent content;
  content.state = CollectionFileState::Unreadable;
  try {
    // One byte past the largest collection tells a file that is too large without reading it all.
    std::optional<std::string> bytes = fs.Read(file, kLargestCollectionFile + 1);
    if (!bytes) {
      content.state = CollectionFileState::Missing;
      return content;
    }
    if (!IsCollectionFileContent(*bytes)) return content;
    content.state = CollectionFileState::Read;
    content.met = ParseCollection(*bytes);
    content.text = std::move(*bytes);
  } catch (const std::exception&) {
    content = CollectionFileContent{CollectionFileState::Unreadable, {}, {}};
  }
  return content;
}

bool WriteCollectionFile(const std::filesystem::path& file, const std::string& text, IFileSystem& fs) {
  try {
    // Through a temporary file and a rename, like the saved games: a crash or a full disk never
    // leaves half a collection.
    ReplaceFile(file, text, fs);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace numabe
