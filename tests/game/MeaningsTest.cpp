// The meanings table: one short, distinct, CP932-safe sentence for every catalogue proverb.
#include "game/Meanings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/Catalogue.h"
#include "text/Cp932.h"
#include "text/Utf.h"

namespace numabe {
namespace {

// The longest meaning the message line and the collection dialog are laid out for.
constexpr int kLongestMeaning = 40;

TEST(Meanings, EveryCatalogueProverbHasOneShortSentenceTheGameCanShow) {
  for (int n = 1; n <= kCatalogueSize; ++n) {
    SCOPED_TRACE("proverb " + std::to_string(n) + " " + ToUtf8(CatalogueEntryFor(n)->Seikai));
    const std::u16string& meaning = MeaningOf(n);
    ASSERT_FALSE(meaning.empty());
    EXPECT_LE(CharCount(meaning), kLongestMeaning) << ToUtf8(meaning);
    EXPECT_TRUE(cp932::TryEncode(meaning).has_value()) << ToUtf8(meaning);
    // One sentence: a single full stop, at the end, and no line break.
    EXPECT_EQ(meaning.find(u'。'), meaning.size() - 1) << ToUtf8(meaning);
    EXPECT_EQ(meaning.find_first_of(u"\r\n"), std::u16string::npos);
    // A meaning explains the proverb rather than repeating it.
    EXPECT_EQ(meaning.find(CatalogueEntryFor(n)->Seikai), std::u16string::npos);
  }
}

TEST(Meanings, NoTwoProverbsShareAMeaning) {
  std::set<std::u16string> seen;
  for (int n = 1; n <= kCatalogueSize; ++n) {
    EXPECT_TRUE(seen.insert(MeaningOf(n)).second) << "proverb " << n << ": " << ToUtf8(MeaningOf(n));
  }
}

TEST(Meanings, NumbersOutsideTheCatalogueHaveNone) {
  for (int n : {0, -1, kCatalogueSize + 1, kCatalogueSize + 40}) {
    EXPECT_TRUE(MeaningOf(n).empty()) << n;
  }
}

TEST(Meanings, KeepTheirPlaceBesideTheCatalogue) {
  // Spot checks that the table is not shifted against the proverb numbers.
  EXPECT_EQ(MeaningOf(1), u"もともと強い人が、さらに強い力を手に入れること。");
  EXPECT_EQ(MeaningOf(95), u"何を言っても、何をしても、少しもききめがないこと。");
  EXPECT_EQ(MeaningOf(kCatalogueSize), u"負けたりこまったりしているのに、強がって平気なふりをすること。");
}

}  // namespace
}  // namespace numabe
