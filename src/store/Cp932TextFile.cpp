// Whole-file reading and writing of the game's CP932 text files.
#include "store/Cp932TextFile.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "store/AtomicFile.h"
#include "text/Cp932.h"

namespace numabe {

Cp932TextFile ReadCp932TextFile(const std::string& path) {
  Cp932TextFile file;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return file;

  file.status = Cp932TextFile::Status::Unreadable;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!in) return file;
  std::string bytes;
  char buffer[16384];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) bytes.append(buffer, n);
  if (std::ferror(in.get())) return file;

  file.text = cp932::DecodeReplacing(bytes);
  file.status = Cp932TextFile::Status::Read;
  return file;
}

bool WriteCp932Lines(const std::string& path, const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const std::u16string& line : lines) text += line + u"\r\n";
  const auto bytes = cp932::TryEncode(text);
  if (!bytes) return false;
  return WriteFileAtomically(path, *bytes);
}

}  // namespace numabe
