// The Windows Japanese code page (CP932, Shift_JIS) used by every text file the game writes.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace numabe::cp932 {

struct CodecError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// UTF-16 to CP932 bytes. Throws CodecError when a character has no CP932 form.
std::string Encode(std::u16string_view text);
// CP932 bytes to UTF-16. Throws CodecError on bytes that are not valid CP932.
std::u16string Decode(std::string_view bytes);

// CP932 bytes to UTF-16, never failing: each sequence that is not valid CP932 becomes U+FFFD
// (a lead byte with a non-ASCII trail byte counts as one sequence, any other bad byte as one).
std::u16string DecodeReplacing(std::string_view bytes);

std::optional<std::string> TryEncode(std::u16string_view text);
std::optional<std::u16string> TryDecode(std::string_view bytes);

}  // namespace numabe::cp932
