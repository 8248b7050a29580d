// The あいうえお order in which the collection lists the catalogue proverbs.
#pragma once
#include <array>
#include <string_view>

#include "game/Catalogue.h"

namespace numabe {

// Dictionary order of two hiragana readings. First the readings are compared with every
// voiced or semi-voiced kana read as its plain kana and every small kana as its large one
// (so がでん comes between かっぱ and かねは). Readings equal that far are ordered by voicing
// at the first kana that differs (plain, then voiced, then semi-voiced: はは, はば, ばは, ぱは),
// and then by size (small before large: いしゃ before いしや, as the larger dictionaries do).
// ん sorts after わ and を. Any other character is filed under its own code unit.
bool GojuonLess(std::u16string_view a, std::u16string_view b);

// The catalogue's proverb numbers with their readings in that order.
std::array<int, kCatalogueSize> CatalogueInGojuonOrder();

}  // namespace numabe
