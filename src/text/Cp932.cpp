// CP932 conversion through the C library's iconv.
#include "text/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "text/Utf.h"

namespace numabe::cp932 {
namespace {

// A byte that starts a double-byte character, and one that may follow such a byte.
bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// How many input bytes one undecodable CP932 sequence at p spans: a lead byte with a non-ASCII
// trail byte is one bad character; otherwise the bad byte stands alone, so that an ASCII byte
// after it (a line end, say) is still read as itself.
size_t BadSequenceLength(const char* p, size_t left) {
  const auto lead = static_cast<unsigned char>(p[0]);
  if (left >= 2 && IsLeadByte(lead)) {
    const auto trail = static_cast<unsigned char>(p[1]);
    if (trail >= 0x80 && IsTrailByte(trail)) return 2;
  }
  return 1;
}

// What Convert does with input that has no form in the target.
enum class OnBadInput { Fail, ReplaceCp932 };

// Converts whole buffers. On input the target cannot hold it either fails, or (decoding CP932)
// writes U+FFFD in UTF-8 for the bad sequence and goes on after it.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in,
                                   OnBadInput onBad = OnBadInput::Fail) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw CodecError("iconv cannot convert between CP932 and UTF-8");
  std::vector<char> inBuf(in.begin(), in.end());
  std::string out(in.size() * 2 + 16, '\0');
  char* inPtr = inBuf.data();
  size_t inLeft = inBuf.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  auto grow = [&] {
    const size_t used = out.size() - outLeft;
    out.resize(out.size() * 2);
    outPtr = out.data() + used;
    outLeft = out.size() - used;
  };
  bool ok = true;
  while (inLeft > 0) {
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) {
      grow();
      continue;
    }
    if (onBad == OnBadInput::Fail || (errno != EILSEQ && errno != EINVAL)) {
      ok = false;
      break;
    }
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
    if (outLeft < 3) grow();
    std::memcpy(outPtr, kReplacement, 3);
    outPtr += 3;
    outLeft -= 3;
    const size_t skip = BadSequenceLength(inPtr, inLeft);
    inPtr += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state after the bad bytes
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

std::optional<std::string> TryEncode(std::u16string_view text) {
  return Convert("CP932", "UTF-8", ToUtf8(text));
}

std::optional<std::u16string> TryDecode(std::string_view bytes) {
  auto utf8 = Convert("UTF-8", "CP932", bytes);
  if (!utf8) return std::nullopt;
  return FromUtf8(*utf8);
}

std::u16string DecodeReplacing(std::string_view bytes) {
  return FromUtf8(*Convert("UTF-8", "CP932", bytes, OnBadInput::ReplaceCp932));
}

std::string Encode(std::u16string_view text) {
  auto r = TryEncode(text);
  if (!r) throw CodecError("text has a character that CP932 cannot hold");
  return *r;
}

std::u16string Decode(std::string_view bytes) {
  auto r = TryDecode(bytes);
  if (!r) throw CodecError("bytes are not valid CP932");
  return *r;
}

}  // namespace numabe::cp932
