// The met-proverb collection: adding, and the text of its file in both directions.
#include "store/Collection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace numabe {
namespace {

// Covers the collection of met proverbs on strings alone: the set of numbers, the step that adds a
// reading to the file's text, and the parser that turns the text back into numbers. Adding keeps
// the bytes already there, while the parser counts only lines that are exactly a known reading, so
// notes and damaged lines stay in the text without counting. A separate check tells such text from
// a file in another encoding. Two tables of byte strings drive that check and the parser.
TEST(MetProverbs, AddsEachCatalogueProverbOnceAndRefusesOtherNumbers) {
  MetProverbs met;
  EXPECT_TRUE(met.Add(59));
  EXPECT_FALSE(met.Add(59));
  EXPECT_TRUE(met.Add(1));
  EXPECT_TRUE(met.Add(kCatalogueSize));
  for (int n : {0, -3, kCatalogueSize + 1}) EXPECT_FALSE(met.Add(n)) << n;

  EXPECT_EQ(met.Count(), 3);
  // Numbers come back ascending, whatever the order of adding: 59, 1 and the last become 1, 59 and
  // the last.
  EXPECT_EQ(met.Numbers(), (std::vector<int>{1, 59, kCatalogueSize}));
  EXPECT_TRUE(met.Contains(59));
  EXPECT_FALSE(met.Contains(2));
  EXPECT_FALSE(met.Contains(0));
  EXPECT_FALSE(met.Contains(kCatalogueSize + 1));
}

TEST(WithReadingAdded, AddsTheReadingAsALineAfterEveryByteTheTextHeld) {
  EXPECT_EQ(WithReadingAdded("", 1), "おににかなぼう\n");
  // In the order they were met.
  EXPECT_EQ(WithReadingAdded(WithReadingAdded("", 166), 1), "ひかれもののこうた\nおににかなぼう\n");
  // A last line without its end gets one; Windows line ends are followed.
  EXPECT_EQ(WithReadingAdded("\xFF" "broken", 4), "\xFF" "broken\nたまにきず\n");
  // The new line takes its end from the text before it, so a file with CR LF stays uniform.
  EXPECT_EQ(WithReadingAdded("ぬかにくぎ\r\n", 4), "ぬかにくぎ\r\nたまにきず\r\n");
  // A number outside the catalogue leaves the text as it was; not even the missing line end is
  // added.
  for (int n : {0, -1, kCatalogueSize + 1}) EXPECT_EQ(WithReadingAdded("# note", n), "# note") << n;
}

TEST(ParseCollection, ReadsBackEveryProverbAdded) {
  MetProverbs all;
  std::string text;
  // Counting down writes the lines in reverse, so the comparison below also shows that the order
  // of lines does not matter to the parsed set.
  for (int n = kCatalogueSize; n >= 1; --n) {
    all.Add(n);
    // The text is moved in and the result assigned back, so the moved-from string is never read.
    text = WithReadingAdded(std::move(text), n);
  }
  EXPECT_EQ(ParseCollection(text), all);
  EXPECT_TRUE(IsCollectionText(text));
}

struct TextCase {
  const char* name;
  std::string bytes;
  bool text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class CollectionTextCases : public testing::TestWithParam<TextCase> {};

// The question is about the text as a whole: one damaged line beside a sound one still passes, and
// so does text without any reading in it.
TEST_P(CollectionTextCases, TellsTheCollectionsTextFromAnotherEncoding) {
  EXPECT_EQ(IsCollectionText(GetParam().bytes), GetParam().text);
}

// The NUL case gives its length because the literal holds a zero: five kana of three bytes, the
// zero and the line end make 17. The two UTF-16 cases contain no zero byte, so looking for zeros
// alone would not refuse them.
INSTANTIATE_TEST_SUITE_P(
    Files, CollectionTextCases,
    testing::Values(TextCase{"Empty", "", true}, TextCase{"BlankLinesOnly", "\n \r\n\t\n", true},
                    TextCase{"Readings", "たまにきず\nぬかにくぎ\n", true},
                    TextCase{"OneDamagedLineAmongGoodOnes", "たまに\xFF\xFEきず\nぬかにくぎ\n", true},
                    TextCase{"AsciiNotes", "# my collection\n", true},
                    TextCase{"ShiftJis", "\x82\xBD\x82\xDC\x82\xC9\x82\xAB\x82\xB8\r\n", false},
                    TextCase{"Utf16WithByteOrderMark", std::string("\xFF\xFE\x5F\x30\x7E\x30", 6), false},
                    TextCase{"Utf16BigEndian", std::string("\xFE\xFF\x30\x5F", 4), false},
                    TextCase{"NulByte", std::string("たまにきず\0\n", 17), false}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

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

// A line counts only when the whole of it, without surrounding blanks, is a reading. おににかな is too
// short, おににかなぼうだ too long, 鬼に金棒 is in kanji and タマニキズ in katakana, so none of them counts. In the
// file cut short, E3 81 is the start of a three-byte kana; that last line is dropped and 4 and 95
// remain.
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
  // The fixed seed repeats the same bytes on every run with the same library, so a failing round
  // can be run again.
  std::mt19937 random(17);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    // Lengths go from 0 in the first round to 1393 in the last, which takes in the empty input.
    std::string bytes(static_cast<size_t>(round * 7), '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));
    EXPECT_EQ(ParseCollection(bytes).Count(), 0) << "round " << round;
  }
  // Zeros hold no line end, so this is one single line of 4096 bytes.
  EXPECT_EQ(ParseCollection(std::string(4096, '\0')).Count(), 0);
}

}  // namespace
}  // namespace numabe
