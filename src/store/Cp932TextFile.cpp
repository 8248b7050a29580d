// Whole-file reading and writing of the game's CP932 text files.
#include "store/Cp932TextFile.h"

#include <optional>

#include "text/Cp932.h"

namespace numabe {

// Turns file-system failures into plain results: reading gives a status with replacement-decoded
// text, while writing encodes strictly and answers false, so damaged input can still be read but
// nothing unencodable is written.
Cp932TextFile ReadCp932TextFile(const std::string& path, IFileSystem& fs) {
  Cp932TextFile file;
  std::optional<std::string> bytes;
  try {
    bytes = fs.Read(path);
  } catch (const FileError&) {
    file.status = Cp932TextFile::Status::Unreadable;
    return file;
  }
  if (!bytes) return file;
  file.text = cp932::DecodeReplacing(*bytes);
  file.status = Cp932TextFile::Status::Read;
  return file;
}

bool WriteCp932Lines(const std::string& path, const std::vector<std::u16string>& lines, IFileSystem& fs) {
  std::u16string text;
  for (const std::u16string& line : lines) text += line + u"\r\n";
  // Encoding the whole text before the file is touched keeps the old content when one character
  // does not fit.
  const auto bytes = cp932::TryEncode(text);
  if (!bytes) return false;
  try {
    ReplaceFile(path, *bytes, fs);
  } catch (const FileError&) {
    return false;
  }
  return true;
}

}  // namespace numabe
