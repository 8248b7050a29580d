// Whole-file reads and the atomic replace of a file, over a small file-system seam that tests can make fail.
#pragma once
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace numabe {

// A file could not be read or written; what() names the step and the file.
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A replace of several files failed after some were replaced, and not all of those could be put
// back: the files may not belong together now.
struct PartlyReplaced : FileError {
  using FileError::FileError;
};

// Every step the game takes on its files: reading a file, asking whether one is there, the steps
// of a safe replace, and listing a folder. Every step but IsFile, Remove and List throws FileError
// on failure.
class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  // The content of a file, at most limit bytes of it, or nothing when it or a folder on its way
  // does not exist. Throws FileError when something is there that cannot be read as a file.
  virtual std::optional<std::string> Read(const std::filesystem::path& file,
                                          std::size_t limit = std::numeric_limits<std::size_t>::max()) = 0;
  // A regular file is there by that name; never fails.
  virtual bool IsFile(const std::filesystem::path& file) noexcept = 0;
  // Creates or truncates the file and writes all bytes to it.
  virtual void Write(const std::filesystem::path& file, std::string_view bytes) = 0;
  // Forces the file's bytes onto the disk.
  virtual void Flush(const std::filesystem::path& file) = 0;
  // Puts from in the place of to, replacing it in one step; a file replaced keeps its permissions.
  virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Removes the file if it is there; never fails.
  virtual void Remove(const std::filesystem::path& file) noexcept = 0;
  // The names of the entries of a folder, in no order; none when it cannot be listed. Never fails.
  virtual std::vector<std::string> List(const std::filesystem::path& folder) noexcept = 0;
  // The local date and time now as the file system would stamp a file, "YYYYMMDD-HHMMSS", for the
  // name of a file put aside.
  virtual std::string TimeStamp() = 0;
};

// The real file system (POSIX calls).
IFileSystem& RealFileSystem();

// The hidden temporary file a replace writes beside file: ".<name>.<process id>.tmp", so the rename
// stays within one file system and two running games keep apart.
std::filesystem::path TemporaryFor(const std::filesystem::path& file);

// Replaces the file's whole content with bytes: writes a temporary file in the same folder, flushes
// it and renames it over the file. On any failure the temporary file is removed, the file is left
// as it was, and FileError is thrown. A new file gets the usual permissions (0666 less the umask);
// a replaced one keeps its own.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes, IFileSystem& fs = RealFileSystem());

// One file and the whole content it is to have.
struct TFileContent {
  std::filesystem::path file;
  std::string bytes;
};

// Replaces several files as one save: every temporary file is written and flushed before the
// first rename, so a failure up to then leaves every file as it was. The renames come last, in the
// order given; when one fails there, the files renamed before it get their previous content back
// (read before the first rename; a file that was not there is removed again, one that could not be
// read is left replaced). Temporary files never stay behind; FileError is thrown on failure, and
// PartlyReplaced when a file could not be put back. Meant for small files: each one's previous
// content is held in memory during the save.
void ReplaceFiles(const std::vector<TFileContent>& files, IFileSystem& fs = RealFileSystem());

// The real file system's read of a file, as IFileSystem::Read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file,
                                         std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace numabe
