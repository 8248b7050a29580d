// The extra-proverb file reader: which lines become proverbs and how lines are split.
#include "store/TuikaMondaiFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Cp932.h"
#include "text/Utf.h"

namespace numabe {
namespace {

using Lines = std::vector<std::u16string>;

// Fourteen header lines as the template has them; what the reader must skip.
Lines Header() {
  // The body of a file starts after these fourteen lines, at line fifteen. None of them is blank,
  // so a reader that let one through would shift or add pairs and fail the cases.
  Lines header;
  for (int i = 1; i <= 14; ++i) header.push_back(u"説明の行 " + FromUtf8(std::to_string(i)));
  return header;
}

// A case that gives one body line makes a fifteen-line file, and one that gives two makes sixteen,
// the smallest count from which a pair is read.
Lines WithHeader(const Lines& body) {
  Lines lines = Header();
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

// Copies both fields into std::pair, which compares with == and which googletest can print on a
// mismatch. Order and duplicates are kept, so the cases check these too.
std::vector<std::pair<std::u16string, std::u16string>> AsPairs(const std::vector<TuikaPair>& pairs) {
  std::vector<std::pair<std::u16string, std::u16string>> out;
  for (const TuikaPair& p : pairs) out.emplace_back(p.Jukugo, p.Yomi);
  return out;
}

// The name becomes part of the test's name, so it has to be unique within its suite and hold only
// letters, digits and underscores.
struct ParseCase {
  const char* name;
  Lines lines;
  std::vector<std::pair<std::u16string, std::u16string>> expected;
};

class ParseTuikaMondaiLinesTest : public testing::TestWithParam<ParseCase> {};

// The lines go in already split, so a failure here lies in skipping, trimming or pairing and not
// in the splitter or the decoder.
TEST_P(ParseTuikaMondaiLinesTest, ReadsTheExpectedPairs) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(AsPairs(ParseTuikaMondaiLines(c.lines)), c.expected);
}

// Takes its first argument by value and grows that copy, so calls can be nested. It serves the
// cases that bring their own first fourteen lines instead of Header().
Lines Concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Blank lines count towards the sixteen but never pair: HeaderPairsDoNotCarryOverIntoTheBody ends
// with a blank line to reach sixteen, which leaves one kept line after the header and so no pair.
// Pairing goes strictly by twos, so the five lines of the missing-reading case give (1,2) and
// (3,4) and lose the fifth. A reading needs five characters: four 𠮷 are eight UTF-16 units but
// still too short. A short reading takes its written form with it, so the pairs after it stay
// aligned.
INSTANTIATE_TEST_SUITE_P(
    Rules, ParseTuikaMondaiLinesTest,
    testing::Values(
        ParseCase{"EmptyFileReadsNothing", {}, {}},
        ParseCase{"ExactlyFifteenLinesReadNothingEvenWithAProverbInLineFifteen",
                  WithHeader({u"猿も木から落ちる"}), {}},
        ParseCase{"SixteenLinesWithOnePairReadIt",
                  WithHeader({u"猿も木から落ちる", u"さるもきからおちる"}),
                  {{u"猿も木から落ちる", u"さるもきからおちる"}}},
        ParseCase{"OnlyBlankLinesAfterTheHeaderReadNothing",
                  WithHeader({u"", u"   ", u"\t", u"", u""}), {}},
        ParseCase{"ProverbsInTheHeaderAreIgnored",
                  Concat(Lines(14, u"笑う門には福来る"),
                         {u"三人寄れば文殊の知恵", u"さんにんよればもんじゅのちえ"}),
                  {{u"三人寄れば文殊の知恵", u"さんにんよればもんじゅのちえ"}}},
        ParseCase{"HeaderPairsDoNotCarryOverIntoTheBody",
                  Concat(Concat(Lines(13, u""), {u"笑う門には福来る"}), {u"わらうかどにはふくきたる", u""}),
                  {}},
        ParseCase{"BlankLinesBetweenAndAroundPairsDoNotMatter",
                  WithHeader({u"", u"笑う門には福来る", u"", u"", u"わらうかどにはふくきたる", u" ",
                              u"三人寄れば文殊の知恵", u"さんにんよればもんじゅのちえ", u""}),
                  {{u"笑う門には福来る", u"わらうかどにはふくきたる"},
                   {u"三人寄れば文殊の知恵", u"さんにんよればもんじゅのちえ"}}},
        ParseCase{"MissingReadingShiftsThePairingOfAllFollowingLines",
                  WithHeader({u"笑う門には福来る", u"三人寄れば文殊の知恵", u"さんにんよればもんじゅのちえ",
                              u"百聞は一見に如かず", u"ひゃくぶんはいっけんにしかず"}),
                  {{u"笑う門には福来る", u"三人寄れば文殊の知恵"},
                   {u"さんにんよればもんじゅのちえ", u"百聞は一見に如かず"}}},
        ParseCase{"FourCharacterReadingDropsOnlyItsOwnPair",
                  WithHeader({u"笑う門には福来る", u"わらうかどにはふくきたる", u"猫に小判", u"ねこにこ",
                              u"三人寄れば文殊の知恵", u"さんにんよればもんじゅのちえ"}),
                  {{u"笑う門には福来る", u"わらうかどにはふくきたる"},
                   {u"三人寄れば文殊の知恵", u"さんにんよればもんじゅのちえ"}}},
        ParseCase{"FiveCharacterReadingIsEnough",
                  WithHeader({u"猫に小判", u"ねこにこば"}), {{u"猫に小判", u"ねこにこば"}}},
        ParseCase{"ReadingLengthCountsCharactersNotUtf16Units",
                  WithHeader({u"𠮷野家", u"𠮷𠮷𠮷𠮷"}), {}},
        ParseCase{"SpacesTabsAndControlCharactersAreTrimmedButIdeographicSpaceStays",
                  WithHeader({u" \t笑う門には福来る\t ", u"\x01　わらうかどにはふくきたる　\x1f "}),
                  {{u"笑う門には福来る", u"　わらうかどにはふくきたる　"}}},
        ParseCase{"SpacesInsideALineStay",
                  WithHeader({u"笑う 門", u"わらう かど"}), {{u"笑う 門", u"わらう かど"}}},
        ParseCase{"OddCountDropsTheLastLine",
                  WithHeader({u"笑う門には福来る", u"わらうかどにはふくきたる", u"三人寄れば文殊の知恵"}),
                  {{u"笑う門には福来る", u"わらうかどにはふくきたる"}}},
        ParseCase{"ASingleKeptLineReadsNothing",
                  WithHeader({u"", u"わらうかどにはふくきたる", u""}), {}},
        ParseCase{"DuplicatesStay",
                  WithHeader({u"笑う門には福来る", u"わらうかどにはふくきたる", u"笑う門には福来る",
                              u"わらうかどにはふくきたる"}),
                  {{u"笑う門には福来る", u"わらうかどにはふくきたる"},
                   {u"笑う門には福来る", u"わらうかどにはふくきたる"}}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Names follow the same rule as in ParseCase, since they also end up in test names.
struct SplitCase {
  const char* name;
  std::u16string text;
  Lines expected;
};

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

// Compares the whole vector, so a surplus or missing empty line fails just as wrong text does.
TEST_P(SplitLinesTest, SplitsAtEveryKindOfLineEnd) {
  EXPECT_EQ(SplitLines(GetParam().text), GetParam().expected);
}

// A line end closes a line and does not open a new one, so a final one adds nothing, while CR
// directly before LF counts once. In BlankLinesAreKept the first CR LF closes あ, the second CR LF
// and the lone LF each close an empty line, the first CR closes い and the last CR one more empty
// line: five in all.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, SplitLinesTest,
    testing::Values(
        SplitCase{"EmptyTextHasNoLines", u"", {}},
        SplitCase{"TextWithoutLineEndIsOneLine", u"あいう", {u"あいう"}},
        SplitCase{"CrLf", u"あ\r\nい\r\nう", {u"あ", u"い", u"う"}},
        SplitCase{"LfOnly", u"あ\nい\nう", {u"あ", u"い", u"う"}},
        SplitCase{"CrOnly", u"あ\rい\rう", {u"あ", u"い", u"う"}},
        SplitCase{"MixedLineEnds", u"あ\r\nい\nう\rえ", {u"あ", u"い", u"う", u"え"}},
        SplitCase{"FinalLineEndAddsNoEmptyLine", u"あ\r\nい\r\n", {u"あ", u"い"}},
        SplitCase{"BlankLinesAreKept", u"あ\r\n\r\n\nい\r\r", {u"あ", u"", u"", u"い", u""}},
        SplitCase{"LfCrIsTwoLineEnds", u"あ\n\rい", {u"あ", u"", u"い"}},
        SplitCase{"LoneLineEndIsOneEmptyLine", u"\r\n", {u""}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// The sixteen-line rule counts lines before blank ones are dropped, so it depends on how
// SplitLines treats CR LF and the end of the text.
TEST(TuikaMondaiFileTest, FileSplitFromCrLfTextKeepsItsLineCountForTheSixteenLineRule) {
  // Fifteen lines written the way the editor writes them: one CR LF after every line.
  std::u16string fifteen;
  // Fifteen CR LF pairs must give fifteen lines. Splitting at CR and LF separately would give
  // thirty, and an extra empty line after the last end would give sixteen; both would get past the
  // limit.
  for (const std::u16string& line : WithHeader({u"猿も木から落ちる"})) fifteen += line + u"\r\n";
  EXPECT_EQ(SplitLines(fifteen).size(), 15u);
  EXPECT_TRUE(ParseTuikaMondaiLines(SplitLines(fifteen)).empty());

  std::u16string sixteen = fifteen + u"さるもきからおちる\r\n";
  const std::vector<TuikaPair> pairs = ParseTuikaMondaiLines(SplitLines(sixteen));
  // An ASSERT and not an EXPECT, because the next lines index pairs[0], which must not happen on
  // an empty vector.
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].Jukugo, u"猿も木から落ちる");
  EXPECT_EQ(pairs[0].Yomi, u"さるもきからおちる");
}

// Whole files as bytes, through the same decoding, splitting and pairing the start-up read uses.
struct FileCase {
  const char* name;
  // Raw bytes and not UTF-16, so that cases can hold sequences that no encoder would produce.
  std::string bytes;
  std::vector<std::pair<std::u16string, std::u16string>> expected;
};

// The last header line gets its line end too, so bytes appended to FileOf({}, ...) start exactly
// at line fifteen.
std::string FileOf(const Lines& body, const char16_t* lineEnd) {
  std::u16string text;
  for (const std::u16string& line : WithHeader(body)) text += line + lineEnd;
  return cp932::Encode(text);
}

class TuikaMondaiFileBytesTest : public testing::TestWithParam<FileCase> {};

TEST_P(TuikaMondaiFileBytesTest, ReadsTheExpectedPairs) {
  const FileCase& c = GetParam();
  EXPECT_EQ(AsPairs(ParseTuikaMondaiLines(SplitLines(cp932::DecodeReplacing(c.bytes)))), c.expected);
}

// The reading has six characters, clear of the minimum of five, so the line-end cases depend on
// splitting alone.
const Lines kOnePair = {u"猫に小判", u"ねこにこばん"};

// A damaged byte must cost no more than itself. The half character before CR LF must not swallow
// the line end, or written form and reading would run together; that file also ends without a line
// end, and its last line still counts. In the last case ねこにこ has four characters and the
// replacement character makes the fifth, so the pair is kept.
INSTANTIATE_TEST_SUITE_P(
    Files, TuikaMondaiFileBytesTest,
    testing::Values(
        FileCase{"CrLfLineEnds", FileOf(kOnePair, u"\r\n"), {{u"猫に小判", u"ねこにこばん"}}},
        FileCase{"LfLineEnds", FileOf(kOnePair, u"\n"), {{u"猫に小判", u"ねこにこばん"}}},
        FileCase{"CrLineEnds", FileOf(kOnePair, u"\r"), {{u"猫に小判", u"ねこにこばん"}}},
        FileCase{"FifteenLinesEndedByCrLfReadNothing", FileOf({u"猫に小判"}, u"\r\n"), {}},
        FileCase{"ABadByteInAWrittenFormBecomesAReplacementCharacter",
                 FileOf({}, u"\r\n") + "\x94\x4c\x82\xc9\x80\x8f\xac\x94\xbb\r\n" +
                     cp932::Encode(u"ねこにこばん\r\n"),
                 {{u"猫に\uFFFD小判", u"ねこにこばん"}}},
        FileCase{"HalfACharacterBeforeALineEndKeepsTheLinesApart",
                 FileOf({}, u"\r\n") + cp932::Encode(u"猫に小判") + "\x82\r\n" + cp932::Encode(u"ねこにこばん"),
                 {{u"猫に小判\uFFFD", u"ねこにこばん"}}},
        FileCase{"ABadByteCountsAsOneCharacterOfAReading",
                 FileOf({}, u"\r\n") + cp932::Encode(u"猫に小判\r\nねこにこ") + "\xff\r\n",
                 {{u"猫に小判", u"ねこにこ\uFFFD"}}}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace numabe
