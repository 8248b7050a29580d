// Fuzzes the CP932 decoder: any bytes decode or are refused, the replacing decoder never fails and
// agrees on valid input, and the decoded text encodes back to bytes that decode to the same text.
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "text/Cp932.h"
#include "text/Utf.h"

using namespace numabe;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::AsBytes(data, size);
  const std::u16string replaced = cp932::DecodeReplacing(bytes);
  Require(replaced.size() <= bytes.size(), "a character comes from one byte at least");

  if (const std::optional<std::u16string> decoded = cp932::TryDecode(bytes)) {
    Require(*decoded == replaced, "both decoders agree on valid CP932");
    const std::optional<std::string> encoded = cp932::TryEncode(*decoded);
    Require(encoded.has_value(), "decoded CP932 encodes back");
    Require(cp932::TryDecode(*encoded) == decoded, "the encoded text decodes to the same text");
  } else {
    Require(replaced.find(u'\uFFFD') != std::u16string::npos, "bytes refused by Decode show a replacement");
  }
  // The replacement character has no CP932 form; the rest encodes as it would alone.
  (void)cp932::TryEncode(replaced);

  // The UTF-8 conversions the file names and the hosts use: malformed bytes become U+FFFD, and
  // the result converts back and forth unchanged.
  const std::u16string fromUtf8 = FromUtf8(bytes);
  Require(FromUtf8(ToUtf8(fromUtf8)) == fromUtf8, "UTF-8 to UTF-16 and back is stable");
  return 0;
}
