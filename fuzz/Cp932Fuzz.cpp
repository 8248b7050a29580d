// Fuzzes the CP932 decoder: any bytes decode or are refused, as glibc's iconv decodes or refuses
// them; the replacing decoder never fails and agrees on valid input, and the decoded text encodes
// back to bytes that decode to the same text, the bytes iconv encodes it to.
#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "text/Cp932.h"
#include "text/Utf.h"

using namespace numabe;
using fuzz::Require;

namespace {

// The whole of in converted by glibc's iconv, or nothing when it refuses any of it.
std::optional<std::string> Convert(iconv_t cd, std::string_view in) {
  Require(cd != reinterpret_cast<iconv_t>(-1), "glibc's iconv has CP932");
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string inBuf(in);
  std::string out(in.size() * 4 + 8, '\0');
  char* inPtr = inBuf.data();
  size_t inLeft = inBuf.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

std::optional<std::string> IconvDecode(std::string_view cp932) {
  static const iconv_t cd = iconv_open("UTF-8", "CP932");
  return Convert(cd, cp932);
}

std::optional<std::string> IconvEncode(std::string_view utf8) {
  static const iconv_t cd = iconv_open("CP932", "UTF-8");
  return Convert(cd, utf8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::AsBytes(data, size);
  const std::u16string replaced = cp932::DecodeReplacing(bytes);
  Require(replaced.size() <= bytes.size(), "a character comes from one byte at least");

  const std::optional<std::string> byIconv = IconvDecode(bytes);
  if (const std::optional<std::u16string> decoded = cp932::TryDecode(bytes)) {
    Require(byIconv && *byIconv == ToUtf8(*decoded), "the tables decode as glibc's iconv does");
    Require(*decoded == replaced, "both decoders agree on valid CP932");
    const std::optional<std::string> encoded = cp932::TryEncode(*decoded);
    Require(encoded.has_value(), "decoded CP932 encodes back");
    Require(IconvEncode(ToUtf8(*decoded)) == encoded, "the tables encode as glibc's iconv does");
    Require(cp932::TryDecode(*encoded) == decoded, "the encoded text decodes to the same text");
  } else {
    Require(!byIconv, "the tables refuse what glibc's iconv refuses");
    Require(replaced.find(u'\uFFFD') != std::u16string::npos, "bytes refused by Decode show a replacement");
  }
  // The replacement character has no CP932 form; the rest encodes as it would alone.
  (void)cp932::TryEncode(replaced);

  // The UTF-8 conversions the file names and the hosts use: malformed bytes become U+FFFD, and
  // the result converts back and forth unchanged.
  const std::u16string fromUtf8 = FromUtf8(bytes);
  Require(FromUtf8(ToUtf8(fromUtf8)) == fromUtf8, "UTF-8 to UTF-16 and back is stable");
  // Any text, the player's own proverbs' included, encodes as iconv encodes it or is refused alike.
  Require(cp932::TryEncode(fromUtf8) == IconvEncode(ToUtf8(fromUtf8)), "any text encodes as glibc's iconv does");
  return 0;
}
