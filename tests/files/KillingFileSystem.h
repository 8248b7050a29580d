// A file system for tests that stops for good at one chosen step, as a game killed while it saves.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "files/MemoryFileSystem.h"
#include "store/FileSystem.h"

namespace numabe::files {

// Passes every call to the files it holds, and counts the steps that change them (Write, Flush,
// Rename, Remove). At step killAt (counting from 1; 0 never) the process is gone: a write leaves the
// first half of its bytes, and from then on nothing changes the files any more, as nothing runs.
class KillingFileSystem final : public IFileSystem {
 public:
  explicit KillingFileSystem(MemoryFileSystem& files, int killAt = 0) : files_(files), killAt_(killAt) {}

  std::optional<std::string> Read(const std::filesystem::path& file, std::size_t limit) override {
    return files_.Read(file, limit);
  }
  bool IsFile(const std::filesystem::path& file) noexcept override { return files_.IsFile(file); }
  void Write(const std::filesystem::path& file, std::string_view bytes) override {
    if (Dies()) {
      files_.Write(file, bytes.substr(0, bytes.size() / 2));
      throw FileError("killed while writing " + file.string());
    }
    files_.Write(file, bytes);
  }
  void Flush(const std::filesystem::path& file) override {
    if (Dies()) throw FileError("killed before flushing " + file.string());
    files_.Flush(file);
  }
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (Dies()) throw FileError("killed before renaming " + to.string());
    files_.Rename(from, to);
  }
  void Remove(const std::filesystem::path& file) noexcept override {
    if (Dies()) return;
    files_.Remove(file);
  }
  std::vector<std::string> List(const std::filesystem::path& folder) noexcept override { return files_.List(folder); }
  std::string TimeStamp() override { return files_.TimeStamp(); }

  bool killed() const { return killed_; }
  int steps() const { return steps_; }

 private:
  bool Dies() {
    if (killed_) return true;
    ++steps_;
    killed_ = steps_ == killAt_;
    return killed_;
  }

  MemoryFileSystem& files_;
  int killAt_;
  int steps_ = 0;
  bool killed_ = false;
};

}  // namespace numabe::files
