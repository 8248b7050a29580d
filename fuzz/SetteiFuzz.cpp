// Fuzzes the settings-file reader and the save that rewrites it: any bytes the file holds are read
// or refused as not CP932, and a file that was read is written back and read again unchanged.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "store/IniText.h"
#include "store/SetteiFile.h"
#include "text/Cp932.h"

using namespace numabe;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TIniText ini;
  try {
    ini = TIniText::Parse(fuzz::AsBytes(data, size));
  } catch (const cp932::CodecError&) {
    return 0;  // the game reads such a file as empty and replaces it at the next save
  }

  // What was read from CP932 can be written as CP932, and reads back as the same file.
  std::string written;
  try {
    written = ini.Bytes();
  } catch (const cp932::CodecError&) {
    Require(false, "a settings file that was read cannot be written back");
  }
  Require(TIniText::Parse(written).Bytes() == written, "a written settings file reads back unchanged");

  // A save keeps the file's other content, rebuilds the extra-proverb section and sets the answer
  // fields; reading the result gives exactly what was saved.
  const std::u16string kept = ini.ReadString(u"Kaitoran", u"Str");
  const TSetteiContent content{kept + u"ねこ", kept, {{3, u"猿も木から落ちる", u"さるもきからおちる"}}};
  std::string saved;
  try {
    saved = SaveSettei(ini, content);
  } catch (const cp932::CodecError&) {
    Require(false, "a save over a settings file that was read fails");
  }
  const TIniText back = TIniText::Parse(saved);
  Require(back.ReadString(settei::kKaitoran, settei::kStr) == content.Kaitoran, "the answer field is saved");
  Require(back.ReadString(settei::kOldKaitoran, settei::kStr) == content.OldKaitoran, "the old answer is saved");
  Require(back.ReadString(settei::kTuikaMondai, settei::MondaiKey(3)) == content.tuika[0].Jukugo,
          "the extra proverb's written form is saved");
  Require(back.ReadString(settei::kTuikaMondai, settei::YomiKey(3)) == content.tuika[0].Yomi,
          "the extra proverb's reading is saved");
  Require(back.ReadString(settei::kTuikaMondai, settei::MondaiKey(0)).empty(),
          "an extra proverb of an earlier save is dropped");
  return 0;
}
