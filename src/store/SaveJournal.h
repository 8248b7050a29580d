// Several files saved as one step through a journal, finished at the next start after a crash, and
// the temporary files a crash leaves behind.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/FileSystem.h"

namespace numabe {

// The journal's text: every file's name (without its folder) and whole new content. A line
// "numabe-journal 1", then for each file a line with its name, a line with its size in bytes in
// decimal, the bytes and a line end; the last line is "end". Its files need names without a folder.
std::string JournalText(const std::vector<TFileContent>& files);

// The files a journal's text holds, put in folder; nothing when the text is not a whole journal
// or names a file that is not one of allowed (so a journal can only ever replace those files).
std::optional<std::vector<TFileContent>> ParseJournal(std::string_view text, const std::filesystem::path& folder,
                                                      const std::vector<std::string>& allowed);

// Replaces the files (all in one folder) as one step, even against a kill: the journal of the
// new contents is put in place first, in one step of its own, then the files are replaced and the
// journal removed. A start after a kill finds either no journal and the old files, or the journal,
// from which FinishJournal makes the new ones. On a failure the files are put back as they were
// and the journal removed, or, when they could not all be put back, the journal is left for the
// next start to finish; FileError is thrown either way.
void ReplaceFilesAsOne(const std::vector<TFileContent>& files, const std::filesystem::path& journal,
                       IFileSystem& fs = RealFileSystem());

// What FinishJournal did.
enum class JournalFinish {
  None,      // there was no journal
  Finished,  // its files were replaced by what it held, and it was removed
  Refused,   // it was no whole journal of the allowed files; it was removed, the files left alone
  Failed,    // its files could not be written; it stays for the next start
};

// Finishes a save that a kill interrupted: when the journal is there, the files it names (each one
// of allowed, in the journal's folder) get the content it holds, and it is removed.
JournalFinish FinishJournal(const std::filesystem::path& journal, const std::vector<std::string>& allowed,
                            IFileSystem& fs = RealFileSystem());

// The files a journal holds that FinishJournal could not finish (the folder refusing writes, say):
// what a reader takes in place of those files until a save of its own replaces them, so it still
// sees the pair that belongs together. Nothing when there is no whole journal of the allowed files.
std::optional<std::vector<TFileContent>> UnfinishedJournal(const std::filesystem::path& journal,
                                                           const std::vector<std::string>& allowed,
                                                           IFileSystem& fs = RealFileSystem());

// Removes from folder the temporary files (".<name>.<process id>.tmp") of the named files that a
// process no longer running left behind; those of a game running beside this one are left alone,
// and so is every other file. Returns how many it removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder, const std::vector<std::string>& names,
                           IFileSystem& fs = RealFileSystem());

// Whether a process by that id is running, other than this one.
bool OtherProcessRunning(long pid);

}  // namespace numabe
