// Decoding CP932 that may hold bad bytes: each bad sequence becomes one U+FFFD and decoding goes on.
#include <gtest/gtest.h>

#include <string>

#include "text/Cp932.h"

namespace numabe {
namespace {

// Feeds byte strings to the decoder that replaces bad input and compares the UTF-16 it gives, then
// checks that the strict decoder and the encoder refuse such input instead. The table settles how
// many bytes each replacement uses up, which decides whether the text after a bad byte survives.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u16string expected;
};

class DecodeReplacingTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeReplacingTest, ReplacesOnlyWhatIsNotCp932) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(cp932::DecodeReplacing(c.bytes), c.expected);
}

// An ASCII byte after a lead byte is kept: 82 41 becomes U+FFFD and A. The pair 85 9F, with its
// second byte beyond ASCII, is used up whole by one replacement. Literals are split before B and A
// because a hex escape would take these letters as further digits.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DecodeReplacingTest,
    testing::Values(
        DecodeCase{"ValidTextIsDecodedAsIs", "\x82\xa0\x82\xa2 A\x81\x40\r\n", u"あい A　\r\n"},
        DecodeCase{"EmptyIsEmpty", "", u""},
        DecodeCase{"ASingleByteThatIsNoCharacter", "A\x80" "B", u"A\uFFFDB"},
        DecodeCase{"ByteFF", "\xff\x82\xa0", u"\uFFFDあ"},
        DecodeCase{"LeadByteBeforeALineEndKeepsTheLineEnd", "\x82\r\n\x82\xa0", u"\uFFFD\r\nあ"},
        DecodeCase{"LeadByteBeforeAsciiKeepsTheAscii", "\x82" "A", u"\uFFFDA"},
        DecodeCase{"UnassignedDoubleByteIsOneReplacement", "\x82\xa0\x85\x9f\x82\xa2", u"あ\uFFFDい"},
        DecodeCase{"HalfACharacterAtTheEnd", "\x82\xa0\x82", u"あ\uFFFD"},
        DecodeCase{"SeveralBadSequences", "\x80\x80\r\n\xfd", u"\uFFFD\uFFFD\r\n\uFFFD"}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(Cp932Strict, BadBytesStillFailTheStrictDecoderAndUnencodableTextFailsTheEncoder) {
  // The last 82 is a lead byte with nothing after it; the strict decoder then gives no text at
  // all, not even the あ before it.
  EXPECT_FALSE(cp932::TryDecode("\x82\xa0\x82"));
  EXPECT_FALSE(cp932::TryEncode(u"\uFFFD"));  // a replacement character is never written back as '?'
  EXPECT_FALSE(cp932::TryEncode(u"한글"));
  EXPECT_FALSE(cp932::TryEncode(u"🐌"));
  EXPECT_EQ(cp932::TryEncode(u"猿も木から落ちる"), std::optional<std::string>(
                                                  "\x89\x8e\x82\xe0\x96\xd8\x82\xa9\x82\xe7\x97\x8e\x82\xbf\x82\xe9"));
}

}  // namespace
}  // namespace numabe
