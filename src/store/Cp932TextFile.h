// The game's own text files: whole-file reading and writing of CP932 text with CR LF line ends.
#pragma once
#include <string>
#include <vector>

#include "store/FileSystem.h"

namespace numabe {

struct Cp932TextFile {
  enum class Status { Missing, Unreadable, Read };
  Status status = Status::Missing;
  std::u16string text;  // the decoded content when Read; every byte that is not valid CP932 is U+FFFD
};

// Reads the whole file at path (UTF-8). Missing when there is no such file; Unreadable when it
// exists but cannot be opened or read (a folder of that name, no permission, an I/O error).
Cp932TextFile ReadCp932TextFile(const std::string& path, IFileSystem& fs = RealFileSystem());

// Writes lines to path (UTF-8) in CP932 without byte-order mark, each line followed by CR LF,
// replacing the file atomically (ReplaceFile). Returns false, and leaves any old file as it was,
// when a line holds a character that CP932 cannot hold or the file cannot be written.
bool WriteCp932Lines(const std::string& path, const std::vector<std::u16string>& lines,
                     IFileSystem& fs = RealFileSystem());

}  // namespace numabe
