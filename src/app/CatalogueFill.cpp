// Fills the window's catalogue arrays at start-up and names the reading of any proverb number.
#include "app/Unit1.h"
#include "game/Catalogue.h"
#include "text/Cp932.h"

namespace numabe {

void TForm1::FillCatalogue() {
  const auto& catalogue = BuiltInCatalogue();
  for (int n = 1; n <= kCatalogueSize; ++n) {
    // Proverb numbers start at 1 and the catalogue at 0, so proverb 1 comes from entry 0; slot 0
    // of the arrays is not written here.
    const CatalogueEntry& e = catalogue[n - 1];
    Q[n] = std::u16string(e.Q);
    Seikai[n] = std::u16string(e.Seikai);
    SpeakMoji[n] = cp932::Encode(e.SpeakMoji);
  }
}

std::u16string TForm1::ReadingOf(int n) const {
  if (n >= 1 && n <= kCatalogueSize) return Q[n];
  // Extra proverbs are numbered on after the built-in ones: kCatalogueSize + 1 is TuikaYomi[0].
  // Numbers below 1 or past the last extra give an empty string.
  if (n > kCatalogueSize && n - kCatalogueSize - 1 < TuikaJukugos) return TuikaYomi[n - kCatalogueSize - 1];
  return {};
}

// Must keep the numbering of ReadingOf, so that one n gives both forms of the same proverb.
std::u16string TForm1::WrittenFormOf(int n) const {
  if (n >= 1 && n <= kCatalogueSize) return Seikai[n];
  if (n > kCatalogueSize && n - kCatalogueSize - 1 < TuikaJukugos) return TuikaJukugo[n - kCatalogueSize - 1];
  return {};
}

}  // namespace numabe
