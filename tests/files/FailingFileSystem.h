// A file system for tests that fails at one chosen step of a save, as a full or read-only disk would.
#pragma once
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "store/FileSystem.h"

namespace numabe::files {

enum class Step { Write, Flush, Rename };

// Passes every step to the real file system (reads too) but the nth call of the chosen step (counting from 1;
// 0 fails every call). A failing write leaves half of its bytes behind first.
class FailingFileSystem final : public IFileSystem {
 public:
  FailingFileSystem(Step failAt, int nth = 1, int error = ENOSPC) : failAt_(failAt), nth_(nth), error_(error) {}

  std::optional<std::string> Read(const std::filesystem::path& file, std::size_t limit) override {
    return RealFileSystem().Read(file, limit);
  }
  bool IsFile(const std::filesystem::path& file) noexcept override { return RealFileSystem().IsFile(file); }
  void Write(const std::filesystem::path& file, std::string_view bytes) override {
    if (Fails(Step::Write)) {
      RealFileSystem().Write(file, bytes.substr(0, bytes.size() / 2));
      Throw("write", file);
    }
    RealFileSystem().Write(file, bytes);
  }
  void Flush(const std::filesystem::path& file) override {
    if (Fails(Step::Flush)) Throw("flush", file);
    RealFileSystem().Flush(file);
  }
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (Fails(Step::Rename)) Throw("rename", to);
    RealFileSystem().Rename(from, to);
  }
  void Remove(const std::filesystem::path& file) noexcept override { RealFileSystem().Remove(file); }
  std::vector<std::string> List(const std::filesystem::path& folder) noexcept override {
    return RealFileSystem().List(folder);
  }
  std::string TimeStamp() override { return RealFileSystem().TimeStamp(); }

  int failures = 0;

 private:
  bool Fails(Step step) {
    if (step != failAt_) return false;
    ++calls_;
    const bool fail = nth_ == 0 || calls_ == nth_;
    if (fail) ++failures;
    return fail;
  }
  [[noreturn]] void Throw(const char* step, const std::filesystem::path& file) const {
    throw FileError(std::string(step) + " " + file.string() + ": " + std::strerror(error_));
  }

  Step failAt_;
  int nth_;
  int error_;
  int calls_ = 0;
};

}  // namespace numabe::files
