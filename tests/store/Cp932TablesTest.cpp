// The CP932 tables against glibc's iconv itself: every byte, every pair of bytes and every UTF-16
// unit convert the same both ways, so files written before the tables read and write unchanged.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

#include "text/Cp932.h"
#include "text/Utf.h"

namespace numabe {
namespace {

// Compares the program's CP932 conversion with that of the C library, over all inputs of one or
// two bytes and over each single UTF-16 unit. A small wrapper owns one iconv descriptor and
// converts a whole string per call, giving nothing when the conversion fails. The fixture holds
// one wrapper for each direction with UTF-8 on the other side, so the program's UTF-16 goes
// through ToUtf8 before the two are compared.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  std::optional<std::string> operator()(const std::string& in) {
    // Null arguments put the descriptor back in its initial state, so a call that failed earlier
    // cannot influence this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string inBuf = in;
    // Four bytes of output for each of input, and eight more, leave enough room that a failure
    // means bad input and not a full buffer.
    std::string out(in.size() * 4 + 8, '\0');
    char* inPtr = inBuf.data();
    size_t inLeft = inBuf.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    // An incomplete character at the end is an error for iconv as well, so a lone lead byte gives
    // nothing.
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
  }

 private:
  iconv_t cd_;
};

class Cp932TablesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The descriptors are opened with the fixture's members, before this runs; skipping here keeps
    // the test body from using one that failed to open.
    if (!decode_.ok() || !encode_.ok()) GTEST_SKIP() << "this C library's iconv has no CP932";
  }
  Iconv decode_{"UTF-8", "CP932"};
  Iconv encode_{"CP932", "UTF-8"};
};

TEST_F(Cp932TablesTest, EveryByteAndPairOfBytesDecodesAsIconvDecodesIt) {
  int differences = 0;
  for (int first = 0; first < 256; ++first) {
    // A second value of -1 stands for the single byte alone, which makes 256 times 257 inputs,
    // 65792 in all.
    for (int second = -1; second < 256; ++second) {
      std::string bytes(1, static_cast<char>(first));
      if (second >= 0) bytes += static_cast<char>(second);
      const auto expected = decode_(bytes);
      const auto actual = cp932::TryDecode(bytes);
      // Same means that both give equal text or that both fail.
      const bool same = expected ? actual && ToUtf8(*actual) == *expected : !actual;
      // Each difference is counted but only the first ten are printed, so a wrong table does not
      // flood the output.
      if (!same && ++differences <= 10) {
        ADD_FAILURE() << "bytes " << std::hex << first << " " << second << ": iconv "
                      << (expected ? *expected : "fails") << ", tables "
                      << (actual ? ToUtf8(*actual) : "fail");
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST_F(Cp932TablesTest, EveryUtf16UnitEncodesAsIconvEncodesIt) {
  int differences = 0;
  for (int unit = 0; unit < 0x10000; ++unit) {
    const std::u16string text(1, static_cast<char16_t>(unit));
    // The codec of old gave iconv the UTF-8 of the text: an unpaired surrogate as U+FFFD.
    const auto expected = encode_(ToUtf8(text));
    const auto actual = cp932::TryEncode(text);
    // Two optionals are equal when both are empty or both hold the same bytes, so this covers
    // failure as well as content.
    if (expected != actual && ++differences <= 10) {
      ADD_FAILURE() << "U+" << std::hex << unit << ": iconv " << (expected ? "encodes" : "fails")
                    << ", tables " << (actual ? "encode" : "fail");
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST_F(Cp932TablesTest, CharactersBeyondTheBasicPlaneFailAsInIconv) {
  // The loop over single units never forms a surrogate pair, hence these texts. Two of them also
  // hold characters that CP932 has, and one character without a form must make the whole text
  // fail.
  for (const char16_t* text : {u"🐌", u"𠮷野家", u"あ\U0010FFFD"}) {
    EXPECT_FALSE(encode_(ToUtf8(text)));
    EXPECT_FALSE(cp932::TryEncode(text));
  }
}

}  // namespace
}  // namespace numabe
