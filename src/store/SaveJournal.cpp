// The journal that makes several files one save, its finishing at start-up, and stale temporary files.
#include "store/SaveJournal.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace numabe {
namespace {

constexpr std::string_view kJournalHeader = "numabe-journal 1\n";
constexpr std::string_view kJournalEnd = "end\n";
// Far more than a record and its settings file; a larger size is not ours.
constexpr std::size_t kLargestJournalFile = 1 << 20;

// Takes one line (without its LF) off the front of text; nothing when no LF is left.
std::optional<std::string_view> TakeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end + 1);
  return line;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string JournalText(const std::vector<TFileContent>& files) {
  std::string text(kJournalHeader);
  for (const TFileContent& f : files) {
    text += f.file.filename().string() + "\n" + std::to_string(f.bytes.size()) + "\n";
    text += f.bytes;
    text += "\n";
  }
  text += kJournalEnd;
  return text;
}

std::optional<std::vector<TFileContent>> ParseJournal(std::string_view text, const std::filesystem::path& folder,
                                                      const std::vector<std::string>& allowed) {
  if (!text.starts_with(kJournalHeader)) return std::nullopt;
  text.remove_prefix(kJournalHeader.size());
  std::vector<TFileContent> files;
  while (text != kJournalEnd) {
    const std::optional<std::string_view> name = TakeLine(text);
    const std::optional<std::string_view> size = TakeLine(text);
    // A size as a save writes it: decimal digits without a leading zero.
    if (!name || !size || !AllDigits(*size) || (size->size() > 1 && size->front() == '0')) return std::nullopt;
    // Only the files the caller names, each once: the journal cannot reach any other path.
    if (std::find(allowed.begin(), allowed.end(), *name) == allowed.end()) return std::nullopt;
    if (std::any_of(files.begin(), files.end(), [&](const TFileContent& f) { return f.file.filename() == *name; })) {
      return std::nullopt;
    }
    std::size_t bytes = 0;
    if (std::from_chars(size->data(), size->data() + size->size(), bytes).ec != std::errc() ||
        bytes >= text.size() || text[bytes] != '\n') {
      return std::nullopt;
    }
    files.push_back(TFileContent{folder / std::string(*name), std::string(text.substr(0, bytes))});
    text.remove_prefix(bytes + 1);
  }
  if (files.empty()) return std::nullopt;
  return files;
}

void ReplaceFilesAsOne(const std::vector<TFileContent>& files, const std::filesystem::path& journal, IFileSystem& fs) {
  // Once the journal is in place the save is as good as done: a kill from here on is finished by
  // the next start. A failure before leaves every file as it was.
  ReplaceFile(journal, JournalText(files), fs);
  try {
    ReplaceFiles(files, fs);
  } catch (const PartlyReplaced&) {
    throw;  // the journal stays: the next start makes the files one save again
  } catch (...) {
    fs.Remove(journal);
    throw;
  }
  fs.Remove(journal);
}

JournalFinish FinishJournal(const std::filesystem::path& journal, const std::vector<std::string>& allowed,
                            IFileSystem& fs) {
  std::optional<std::string> text;
  try {
    text = fs.Read(journal, kLargestJournalFile + 1);
  } catch (const FileError&) {
    return JournalFinish::Failed;  // something is there that cannot be read: left alone
  }
  if (!text) return JournalFinish::None;
  const std::optional<std::vector<TFileContent>> files =
      text->size() > kLargestJournalFile ? std::nullopt : ParseJournal(*text, journal.parent_path(), allowed);
  if (!files) {
    // Never written by a save (one puts its journal in place whole): the files are left as they are.
    fs.Remove(journal);
    return JournalFinish::Refused;
  }
  try {
    ReplaceFiles(*files, fs);
  } catch (const FileError&) {
    return JournalFinish::Failed;
  }
  fs.Remove(journal);
  return JournalFinish::Finished;
}

std::optional<std::vector<TFileContent>> UnfinishedJournal(const std::filesystem::path& journal,
                                                           const std::vector<std::string>& allowed,
                                                           IFileSystem& fs) {
  std::optional<std::string> text;
  try {
    text = fs.Read(journal, kLargestJournalFile + 1);
  } catch (const FileError&) {
    return std::nullopt;
  }
  if (!text || text->size() > kLargestJournalFile) return std::nullopt;
  return ParseJournal(*text, journal.parent_path(), allowed);
}

bool OtherProcessRunning(long pid) {
  if (pid <= 0 || pid == static_cast<long>(::getpid())) return false;
#ifdef __EMSCRIPTEN__
  // A page has no other process of ours (its kill() refuses every signal with EPERM), so a
  // temporary file with another number was left by a run that has ended.
  return false;
#else
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

int RemoveStaleTemporaries(const std::filesystem::path& folder, const std::vector<std::string>& names,
                           IFileSystem& fs) {
  int removed = 0;
  for (const std::string& entry : fs.List(folder)) {
    for (const std::string& name : names) {
      // The name TemporaryFor gives: "." + name + "." + process id + ".tmp".
      const std::string head = "." + name + ".";
      constexpr std::string_view tail = ".tmp";
      if (entry.size() <= head.size() + tail.size() || !entry.starts_with(head) || !entry.ends_with(tail)) continue;
      const std::string_view id = std::string_view(entry).substr(head.size(), entry.size() - head.size() - tail.size());
      long pid = 0;
      if (!AllDigits(id) || id.size() > 9 || std::from_chars(id.data(), id.data() + id.size(), pid).ec != std::errc()) {
        continue;
      }
      if (OtherProcessRunning(pid)) continue;
      fs.Remove(folder / entry);
      ++removed;
      break;
    }
  }
  return removed;
}

}  // namespace numabe
