// The game's files in the browser's persistent storage (IndexedDB), with the desktop's bytes.
#pragma once
#include "store/FileSystem.h"

namespace numabe::web {

// Reads come from the page's copy in memory of the stored files, loaded before the game starts.
// A write goes into that copy; Flush stores it in the database and waits until the database has
// kept it; Rename replaces the target with it in one transaction. A save (ReplaceFiles) therefore
// leaves the previous files whole when the tab is closed or the browser stops before its renames.
// Where the browser refuses storage, Flush fails with FileError and the game tells it as the
// desktop does for a folder it cannot write.
class BrowserFileSystem final : public IFileSystem {
 public:
  std::optional<std::string> Read(const std::filesystem::path& file, std::size_t limit) override;
  bool IsFile(const std::filesystem::path& file) noexcept override;
  void Write(const std::filesystem::path& file, std::string_view bytes) override;
  void Flush(const std::filesystem::path& file) override;
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  void Remove(const std::filesystem::path& file) noexcept override;
  // The stored files directly in the folder (the database keeps files only, no folders).
  std::vector<std::string> List(const std::filesystem::path& folder) noexcept override;
  std::string TimeStamp() override;
};

}  // namespace numabe::web
