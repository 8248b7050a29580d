// The あいうえお order of readings: the dictionary rule for voiced and small kana, and the catalogue.
#include "store/CollectionOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>

#include "text/Utf.h"

namespace numabe {
namespace {

// Checks the ordering of kana readings in two stages: first pairs of strings that pin the
// comparison itself, then the whole catalogue put in that order. Each pair carries the rule it
// stands for, which is shown on failure, and is compared in both directions, so a comparison that
// calls both sides smaller fails. The catalogue tests then use the same comparison on neighbours
// and look up where single proverbs landed.
struct OrderCase {
  const char* rule;
  std::u16string before;
  std::u16string after;
};

// GoogleTest finds this function through the type's namespace and uses it to show a failing pair
// as text.
void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << ToUtf8(c.before) << " < " << ToUtf8(c.after) << " (" << c.rule << ")";
}

class GojuonPairs : public testing::TestWithParam<OrderCase> {};

TEST_P(GojuonPairs, PutTheFirstBeforeTheSecond) {
  const OrderCase& c = GetParam();
  EXPECT_TRUE(GojuonLess(c.before, c.after)) << c.rule;
  EXPECT_FALSE(GojuonLess(c.after, c.before)) << c.rule;
}

// Two pairs show how the rules rank. かぎ and がき are both かき without voicing, so the first kana
// decides, and か comes before が. しよう and じょう are both しよう without voicing and size; small before
// large would put じょう first, but the voicing of じ is weighed earlier.
INSTANTIATE_TEST_SUITE_P(
    DictionaryRule, GojuonPairs,
    testing::Values(
        OrderCase{"plain before voiced", u"かき", u"かぎ"},
        OrderCase{"voicing decided at the first kana that differs", u"かぎ", u"がき"},
        OrderCase{"voiced before semi-voiced", u"ばは", u"ぱは"},
        OrderCase{"the kana itself before its voicing", u"ぱん", u"ひ"},
        OrderCase{"voiced kana filed under its plain kana", u"かっぱのかわながれ", u"がでんいんすい"},
        OrderCase{"voiced kana filed under its plain kana", u"がでんいんすい", u"かねはてんかのまわりもの"},
        OrderCase{"voiced kana filed under its plain kana", u"とうだいもとくらし", u"どうびょうあいあわれむ"},
        OrderCase{"voiced kana filed under its plain kana", u"どうびょうあいあわれむ", u"とうふにかすがい"},
        OrderCase{"small kana filed under its large kana", u"きゅうそねこをかむ", u"ぎをみてせざるはゆうなきなり"},
        OrderCase{"small kana filed under its large kana", u"ひかれもののこうた", u"ひょうたんからこま"},
        OrderCase{"small before large", u"いしゃ", u"いしや"},
        OrderCase{"small before large", u"かって", u"かつて"},
        OrderCase{"voicing weighs more than size", u"しよう", u"じょう"},
        OrderCase{"ん after わ", u"あわ", u"あん"},
        OrderCase{"ん after を", u"あを", u"あん"},
        OrderCase{"a reading before its longer continuation", u"いし", u"いしゃ"}));

TEST(GojuonLess, ReadingIsNotBeforeItself) {
  EXPECT_FALSE(GojuonLess(u"がでんいんすい", u"がでんいんすい"));
  // A strict order answers false for equal readings; std::sort has undefined behaviour with a
  // comparison that does not.
  EXPECT_FALSE(GojuonLess(u"", u""));
}

TEST(CatalogueInGojuonOrder, ListsEveryProverbOnceInDictionaryOrder) {
  const auto order = CatalogueInGojuonOrder();
  auto sorted = order;
  std::sort(sorted.begin(), sorted.end());
  // Once sorted, the numbers must be exactly 1 to kCatalogueSize, which rules out both gaps and
  // repeats. ASSERT ends the test here, because the loop below dereferences the entry looked up
  // for each number.
  for (int i = 0; i < kCatalogueSize; ++i) ASSERT_EQ(sorted[i], i + 1);

  for (int i = 1; i < kCatalogueSize; ++i) {
    // Comparing neighbours is enough, since the order carries over from pair to pair. Two proverbs
    // with the same reading would fail too, as neither is less than the other.
    const auto earlier = CatalogueEntryFor(order[i - 1])->Q;
    const auto later = CatalogueEntryFor(order[i])->Q;
    EXPECT_TRUE(GojuonLess(earlier, later)) << ToUtf8(earlier) << " / " << ToUtf8(later);
  }
  EXPECT_EQ(order.front(), 153);  // あうんのこきゅう
  EXPECT_EQ(order.back(), 16);    // ももくりさんねんかきはちねん
}

TEST(CatalogueInGojuonOrder, FilesVoicedReadingsAmongTheirPlainNeighbours) {
  const auto order = CatalogueInGojuonOrder();
  // A number that is not in the order gives the size of the order, one past the last position.
  const auto position = [&order](int proverbNo) {
    return std::find(order.begin(), order.end(), proverbNo) - order.begin();
  };
  // Code-point order would put these after every reading that starts with the plain kana.
  // がでんいんすい (28) comes right after かっぱのかわながれ (27), before かねのきれめ (126).
  EXPECT_EQ(position(28), position(27) + 1);
  EXPECT_EQ(position(126), position(28) + 1);
  // どうびょうあいあわれむ (85) sits between とうだいもとくらし (84) and とうふにかすがい (86).
  EXPECT_EQ(position(85), position(84) + 1);
  EXPECT_EQ(position(86), position(85) + 1);
}

}  // namespace
}  // namespace numabe
