// The met-proverb collection: adding, and the bytes of its file in both directions.
#include "store/Collection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace numabe {
namespace {

MetProverbs Met(std::initializer_list<int> numbers) {
  MetProverbs met;
  for (int n : numbers) met.Add(n);
  return met;
}

TEST(MetProverbs, AddsEachCatalogueProverbOnceAndRefusesOtherNumbers) {
  MetProverbs met;
  EXPECT_TRUE(met.Add(59));
  EXPECT_FALSE(met.Add(59));
  EXPECT_TRUE(met.Add(1));
  EXPECT_TRUE(met.Add(kCatalogueSize));
  for (int n : {0, -3, kCatalogueSize + 1}) EXPECT_FALSE(met.Add(n)) << n;

  EXPECT_EQ(met.Count(), 3);
  EXPECT_EQ(met.Numbers(), (std::vector<int>{1, 59, kCatalogueSize}));
  EXPECT_TRUE(met.Contains(59));
  EXPECT_FALSE(met.Contains(2));
  EXPECT_FALSE(met.Contains(0));
  EXPECT_FALSE(met.Contains(kCatalogueSize + 1));
}

TEST(SerializeCollection, WritesOneReadingALineInProverbNumberOrder) {
  EXPECT_EQ(SerializeCollection(Met({166, 1, 59})),
            "おににかなぼう\nあばたもえくぼ\nひかれもののこうた\n");
  EXPECT_EQ(SerializeCollection(MetProverbs{}), "");
}

TEST(SerializeCollection, GivesTheSameBytesWhateverTheOrderOfMeeting) {
  EXPECT_EQ(SerializeCollection(Met({7, 95, 43})), SerializeCollection(Met({43, 7, 95})));
}

TEST(ParseCollection, ReadsBackEveryProverbItWrote) {
  MetProverbs all;
  for (int n = 1; n <= kCatalogueSize; ++n) all.Add(n);
  EXPECT_EQ(ParseCollection(SerializeCollection(all)), all);

  const MetProverbs some = Met({2, 20, 47, 155});
  EXPECT_EQ(ParseCollection(SerializeCollection(some)), some);
}

struct ParseCase {
  const char* name;
  std::string bytes;
  std::vector<int> expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseCollectionCases : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCollectionCases, FindsTheMetProverbs) {
  EXPECT_EQ(ParseCollection(GetParam().bytes).Numbers(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseCollectionCases,
    testing::Values(
        ParseCase{"EmptyFile", "", {}},
        ParseCase{"WindowsLineEnds", "たまにきず\r\nぬかにくぎ\r\n", {4, 95}},
        ParseCase{"NoLineEndAfterTheLast", "たまにきず\nぬかにくぎ", {4, 95}},
        ParseCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFたまにきず\n", {4}},
        ParseCase{"SpacesAndTabsAroundAReading", "  たまにきず\t\n\tぬかにくぎ \n", {4, 95}},
        ParseCase{"EmptyLinesIgnored", "\n\nたまにきず\n\n", {4}},
        ParseCase{"SameReadingTwiceCountsOnce", "たまにきず\nたまにきず\n", {4}},
        ParseCase{"UnknownLinesIgnored",
                  "# ことわざ図鑑\n鬼に金棒\nねこにこばん\nおににかな\nおににかなぼうだ\nタマニキズ\nぬかにくぎ\n",
                  {95}},
        ParseCase{"InvalidUtf8LineIgnored", "たまに\xFF\xFEきず\nぬかにくぎ\n", {95}},
        ParseCase{"CutShortInsideACharacterKeepsTheWholeLines",
                  std::string("たまにきず\nぬかにくぎ\nおににかなぼ") + "\xE3\x81", {4, 95}},
        ParseCase{"NulBytesAroundAReadingMakeItUnknown", std::string("たまにきず\0\n", 17), {}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ParseCollection, GarbageGivesAnEmptyCollection) {
  std::mt19937 random(17);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    std::string bytes(static_cast<size_t>(round * 7), '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));
    EXPECT_EQ(ParseCollection(bytes).Count(), 0) << "round " << round;
  }
  EXPECT_EQ(ParseCollection(std::string(4096, '\0')).Count(), 0);
}

}  // namespace
}  // namespace numabe
