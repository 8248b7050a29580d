// The built-in catalogue of 166 proverbs: reading, written form and speech notation of each.
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace numabe {

struct CatalogueEntry {
  std::u16string_view Q;          // reading: hiragana only (plus small っゃゅょ), 5..17 kana
  std::u16string_view Seikai;     // written form, as a Japanese dictionary gives it, <= 14 characters
  std::u16string_view SpeakMoji;  // speech notation (UTF-16 here; the game converts it to CP932 bytes)
};

inline constexpr int kCatalogueSize = 166;

// The game's own name, spelled by the title demonstration.
inline constexpr std::u16string_view kTitleWord = u"ぬまべのとかげさん";
// The game's own name as the speech engine reads it, spoken when the title demonstration has
// spelled it (it is no proverb, so it has no number).
inline constexpr std::u16string_view kTitleNotation = u"ぬまべのとか'げさん";

// The entries in proverb-number order: element 0 is proverb 1, element 165 is proverb 166.
// The texts are static, so the views stay valid for the whole run.
const std::array<CatalogueEntry, kCatalogueSize>& BuiltInCatalogue();

// The entry of a proverb number (1 to kCatalogueSize); nothing for 0, negatives and the numbers
// of extra proverbs, which live outside the catalogue.
std::optional<CatalogueEntry> CatalogueEntryFor(int proverbNo);

}  // namespace numabe
