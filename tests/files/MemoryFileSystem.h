// A file system held in memory, for tests that play and save without a data folder on the disk.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/FileSystem.h"

namespace numabe::files {

// Files by their full path; no folders. A rename of a file that is not there fails as the disk's.
class MemoryFileSystem final : public IFileSystem {
 public:
  std::optional<std::string> Read(const std::filesystem::path& file, std::size_t limit) override {
    const auto found = files.find(file);
    if (found == files.end()) return std::nullopt;
    return found->second.substr(0, limit);
  }
  bool IsFile(const std::filesystem::path& file) noexcept override { return files.count(file) > 0; }
  void Write(const std::filesystem::path& file, std::string_view bytes) override { files[file] = std::string(bytes); }
  void Flush(const std::filesystem::path&) override {}
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    const auto found = files.find(from);
    if (found == files.end()) throw FileError("rename " + to.string() + ": no such file");
    std::string bytes = std::move(found->second);
    files.erase(found);
    files[to] = std::move(bytes);
  }
  void Remove(const std::filesystem::path& file) noexcept override { files.erase(file); }
  std::vector<std::string> List(const std::filesystem::path& folder) noexcept override {
    std::vector<std::string> names;
    for (const auto& [path, bytes] : files) {
      if (path.parent_path() == folder) names.push_back(path.filename().string());
    }
    return names;
  }
  std::string TimeStamp() override { return timeStamp; }

  std::string timeStamp = "20261218-093005";

  std::map<std::filesystem::path, std::string> files;
};

}  // namespace numabe::files
