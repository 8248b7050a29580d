// CP932 conversion through the C library's iconv.
#include "text/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "text/Utf.h"

namespace numabe::cp932 {
namespace {

// Converts whole buffers; fails on the first byte sequence the target cannot hold.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw CodecError("iconv cannot convert between CP932 and UTF-8");
  std::vector<char> inBuf(in.begin(), in.end());
  std::string out(in.size() * 2 + 16, '\0');
  char* inPtr = inBuf.data();
  size_t inLeft = inBuf.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  bool ok = true;
  while (inLeft > 0) {
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) {
      size_t used = out.size() - outLeft;
      out.resize(out.size() * 2);
      outPtr = out.data() + used;
      outLeft = out.size() - used;
      continue;
    }
    ok = false;
    break;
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
