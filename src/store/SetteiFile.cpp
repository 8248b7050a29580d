// Building the settings file of a saved game.
#include "store/SetteiFile.h"

#include "text/Utf.h"

namespace numabe {

namespace settei {
std::u16string MondaiKey(int32_t slot) { return u"Mondai" + FromUtf8(std::to_string(slot)); }
std::u16string YomiKey(int32_t slot) { return u"Yomi" + FromUtf8(std::to_string(slot)); }
}  // namespace settei

std::string SaveSettei(const TIniText& present, const TSetteiContent& content) {
  // The edits go to a copy, so present itself stays as it was.
  TIniText ini = present;
  // Erased before the loop, because a slot that no longer holds an extra proverb would otherwise
  // keep its old pair of keys. With an empty content.tuika the loop writes nothing back.
  ini.EraseSection(settei::kTuikaMondai);
  for (const TTuikaSlot& t : content.tuika) {
    ini.WriteString(settei::kTuikaMondai, settei::MondaiKey(t.slot), t.Jukugo);
    ini.WriteString(settei::kTuikaMondai, settei::YomiKey(t.slot), t.Yomi);
  }
  ini.WriteString(settei::kKaitoran, settei::kStr, content.Kaitoran);
  ini.WriteString(settei::kOldKaitoran, settei::kStr, content.OldKaitoran);
  return ini.Bytes();
}

}  // namespace numabe
