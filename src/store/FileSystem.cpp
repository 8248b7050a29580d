// The real file system behind IFileSystem, the atomic replace and whole-file reads.
#include "store/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

namespace numabe {
namespace {

[[noreturn]] void Fail(const char* step, const std::filesystem::path& file, int error) {
  throw FileError(std::string(step) + " " + file.string() + ": " + std::strerror(error));
}

// Closes a descriptor on every path out of a step.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether the close went well (a late write error shows here).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

class PosixFileSystem final : public IFileSystem {
 public:
  std::optional<std::string> Read(const std::filesystem::path& file, std::size_t limit) override {
    return ReadFileBytes(file, limit);
  }

  bool IsFile(const std::filesystem::path& file) noexcept override {
    std::error_code ignored;
    return std::filesystem::is_regular_file(file, ignored);
  }

  void Write(const std::filesystem::path& file, std::string_view bytes) override {
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0) Fail("create", file, errno);
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Fail("write", file, n < 0 ? errno : ENOSPC);
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    if (!fd.Close()) Fail("close", file, errno);
  }

  void Flush(const std::filesystem::path& file) override {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) Fail("flush", file, errno);
  }

  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    // A replaced file keeps its own permissions; a new one has those its create gave it.
    struct stat replaced {};
    if (::stat(to.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode) &&
        ::chmod(from.c_str(), replaced.st_mode & 07777) != 0) {
      Fail("keep the permissions of", to, errno);
    }
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("rename", to, errno);
    // Make the new name itself durable; the replace has happened either way, so this is best effort.
    const std::filesystem::path folder = to.has_parent_path() ? to.parent_path() : std::filesystem::path(".");
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
  }

  void Remove(const std::filesystem::path& file) noexcept override { ::unlink(file.c_str()); }

  std::vector<std::string> List(const std::filesystem::path& folder) noexcept override {
    std::vector<std::string> names;
    try {
      std::error_code ec;
      for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
      }
    } catch (...) {
      names.clear();
    }
    return names;
  }

  std::string TimeStamp() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
  }
};

}  // namespace

std::filesystem::path TemporaryFor(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp.replace_filename("." + file.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
  return temp;
}

IFileSystem& RealFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

void ReplaceFile(const std::filesystem::path& file, std::string_view bytes, IFileSystem& fs) {
  ReplaceFiles({TFileContent{file, std::string(bytes)}}, fs);
}

namespace {

// What a file held before a save, so that a save failing after some renames can put it back.
struct TPrevious {
  enum class Kind { Missing, Held, Unknown } kind;
  std::string bytes;
};

TPrevious PreviousOf(const std::filesystem::path& file, IFileSystem& fs) {
  try {
    if (auto bytes = fs.Read(file)) return {TPrevious::Kind::Held, std::move(*bytes)};
    return {TPrevious::Kind::Missing, {}};
  } catch (const FileError&) {
    return {TPrevious::Kind::Unknown, {}};  // unreadable: it cannot be put back, only left alone
  }
}

// Puts back what a file held before it was replaced; best effort, as the save has failed anyway.
// False when the file could not be put back.
bool PutBack(const std::filesystem::path& file, const TPrevious& previous, const std::filesystem::path& temp,
             IFileSystem& fs) noexcept {
  switch (previous.kind) {
    case TPrevious::Kind::Missing: fs.Remove(file); return !fs.IsFile(file);
    case TPrevious::Kind::Held:
      try {
        fs.Write(temp, previous.bytes);
        fs.Flush(temp);
        fs.Rename(temp, file);
        return true;
      } catch (const FileError&) {
        fs.Remove(temp);
        return false;
      }
    case TPrevious::Kind::Unknown: return false;
  }
  return false;
}

}  // namespace

void ReplaceFiles(const std::vector<TFileContent>& files, IFileSystem& fs) {
  std::vector<std::filesystem::path> temps;
  for (const TFileContent& f : files) temps.push_back(TemporaryFor(f.file));
  std::vector<TPrevious> previous;
  if (files.size() > 1) {
    for (const TFileContent& f : files) previous.push_back(PreviousOf(f.file, fs));
  }
  std::size_t renamed = 0;
  try {
    for (std::size_t i = 0; i < files.size(); ++i) {
      fs.Write(temps[i], files[i].bytes);
      fs.Flush(temps[i]);
    }
    for (; renamed < files.size(); ++renamed) fs.Rename(temps[renamed], files[renamed].file);
  } catch (const FileError& error) {
    for (std::size_t i = renamed; i < temps.size(); ++i) fs.Remove(temps[i]);
    // The files already replaced go back to what they held, so the set stays as it was.
    bool restored = true;
    for (std::size_t i = renamed; i-- > 0;) restored = PutBack(files[i].file, previous[i], temps[i], fs) && restored;
    if (!restored) throw PartlyReplaced(error.what());
    throw;
  } catch (...) {
    // Not the disk (memory ran out): the same clean-up, best effort.
    for (std::size_t i = renamed; i < temps.size(); ++i) fs.Remove(temps[i]);
    for (std::size_t i = renamed; i-- > 0;) PutBack(files[i].file, previous[i], temps[i], fs);
    throw;
  }
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file, std::size_t limit) {
  // Opened without waiting, so that a pipe by that name is refused instead of hanging the game.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    // A folder on the way that is missing, or is a file, holds no such file either.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    Fail("open", file, errno);
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) Fail("open", file, errno);
  if (S_ISDIR(status.st_mode)) Fail("read", file, EISDIR);
  if (!S_ISREG(status.st_mode)) Fail("read", file, EINVAL);
  std::string bytes;
  char buffer[8192];
  while (bytes.size() < limit) {
    const ssize_t n = ::read(fd.get(), buffer, std::min(sizeof buffer, limit - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("read", file, errno);
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

}  // namespace numabe
