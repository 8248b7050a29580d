// Fuzzes the save journal found at start-up: it never reaches a file but the level's own two, and
// a journal it takes is exactly the text a save would write for those files.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "store/SaveJournal.h"

using namespace numabe;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::AsBytes(data, size);
  const std::vector<std::string> pair = {"record_easy.dat", "Settei_Easy.ini"};
  const auto files = ParseJournal(text, "/data", pair);
  if (!files) return 0;
  Require(!files->empty() && files->size() <= pair.size(), "a journal holds some of the pair, each once");
  for (const TFileContent& f : *files) {
    Require(f.file.parent_path() == "/data", "a journal's file is in the data folder");
    const std::string name = f.file.filename().string();
    Require(name == pair[0] || name == pair[1], "a journal names only the pair");
  }
  Require(JournalText(*files) == text, "a journal taken is the text a save writes");
  return 0;
}
