// The texts a saved game keeps in its level's settings file: the answer field and the question's extra proverbs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/IniText.h"

namespace numabe {

namespace settei {
inline constexpr std::u16string_view kKaitoran = u"Kaitoran";        // section: the answer field now
inline constexpr std::u16string_view kOldKaitoran = u"OldKaitoran";  // section: the answer field at question start
inline constexpr std::u16string_view kStr = u"Str";
inline constexpr std::u16string_view kTuikaMondai = u"TuikaMondai";  // section: extra proverbs by question slot
std::u16string MondaiKey(int32_t slot);  // "Mondai" and the slot in decimal
std::u16string YomiKey(int32_t slot);    // "Yomi" and the slot in decimal
}  // namespace settei

// An extra proverb of the saved question, at its slot in the question list.
struct TTuikaSlot {
  int32_t slot = 0;
  std::u16string Jukugo;  // written form
  std::u16string Yomi;    // reading
};

// What a save writes into the settings file.
struct TSetteiContent {
  std::u16string Kaitoran;
  std::u16string OldKaitoran;
  std::vector<TTuikaSlot> tuika;  // in ascending slot order
};

// The settings file after a save: the present content is kept, the old extra-proverb section is
// dropped and rebuilt from the question (only when it has extra proverbs), then the two answer
// field texts are set. Throws cp932::CodecError on a text that has no CP932 form.
std::string SaveSettei(const TIniText& present, const TSetteiContent& content);

}  // namespace numabe
