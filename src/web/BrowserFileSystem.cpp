// The file-system seam over the page's stored files.
#include "web/BrowserFileSystem.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "web/PageCalls.h"

namespace numabe::web {

// Adapts the file-system interface to calls into the page, turning paths into strings and the
// page's answers into values or exceptions. Read, IsFile, Write, Remove and List use the page
// calls directly, while Flush and Rename use StoreFile and RenameStoredFile, which hold the engine
// until the page has answered, and turn a refusal into FileError. Bytes handed to Write therefore
// count as stored only once Flush has returned for the same path. The class keeps no state of its
// own.
std::optional<std::string> BrowserFileSystem::Read(const std::filesystem::path& file, std::size_t limit) {
  char* bytes = nullptr;
  const int length = numabe_file_read(file.string().c_str(), &bytes);
  if (length < 0) return std::nullopt;
  // A file longer than limit is cut, not refused: 10 bytes with a limit of 4 give the first 4. A
  // null buffer gives an empty string, which differs from the nullopt of a negative length.
  std::string content(bytes ? bytes : "", bytes ? std::min<std::size_t>(static_cast<std::size_t>(length), limit) : 0);
  std::free(bytes);
  return content;
}

bool BrowserFileSystem::IsFile(const std::filesystem::path& file) noexcept {
  return numabe_file_exists(file.string().c_str()) != 0;
}

void BrowserFileSystem::Write(const std::filesystem::path& file, std::string_view bytes) {
  numabe_file_write(file.string().c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

void BrowserFileSystem::Flush(const std::filesystem::path& file) {
  if (!StoreFile(file.string())) throw FileError("store " + file.string() + ": the browser keeps no files for this page");
}

void BrowserFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!RenameStoredFile(from.string(), to.string()))
    throw FileError("rename " + to.string() + ": the browser keeps no files for this page");
}

void BrowserFileSystem::Remove(const std::filesystem::path& file) noexcept {
  numabe_file_remove(file.string().c_str());
}

std::vector<std::string> BrowserFileSystem::List(const std::filesystem::path& folder) noexcept {
  std::vector<std::string> names;
  try {
    char* listed = nullptr;
    const int length = numabe_file_list(folder.string().c_str(), &listed);
    const std::string all(listed ? listed : "", listed ? static_cast<std::size_t>(length) : 0);
    std::free(listed);
    for (std::size_t at = 0; at < all.size();) {
      // When no newline follows, find gives npos and min turns it into the end of the text. So
      // "a\n\nb" gives "a", skips the empty name and gives "b".
      const std::size_t end = std::min(all.find('\n', at), all.size());
      if (end > at) names.push_back(all.substr(at, end - at));
      at = end + 1;
    }
  } catch (...) {
    // The method is noexcept, so a failed allocation ends here, and a half-built list is dropped
    // for an empty one.
    names.clear();
  }
  return names;
}

std::string BrowserFileSystem::TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // Fields run from year to second, so the stamps sort by time as text; 15 characters and the
  // terminator fit the buffer.
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace numabe::web
