// CP932 conversion through tables made from glibc's iconv at build time, the same on every host.
#include "text/Cp932.h"

#include <algorithm>
#include <cstdint>

namespace numabe::cp932 {
namespace {

// kSingle, kLeadRow, kPairs and kEncode (tools/cp932_tables/make_cp932_tables.py).
#include "Cp932Tables.inc"

constexpr char16_t kNone = 0xFFFF;
constexpr char16_t kReplacement = 0xFFFD;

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

// What Decode does with bytes that are not CP932.
enum class OnBadInput { Fail, Replace };

std::optional<std::u16string> DecodeBytes(std::string_view in, OnBadInput onBad) {
  std::u16string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    const auto b = static_cast<unsigned char>(in[i]);
    if (kSingle[b] != kNone) {
      out += kSingle[b];
      ++i;
      continue;
    }
    if (kLeadRow[b] >= 0 && i + 1 < in.size()) {
      const char16_t unit = kPairs[kLeadRow[b]][static_cast<unsigned char>(in[i + 1])];
      if (unit != kNone) {
        out += unit;
        i += 2;
        continue;
      }
    }
    if (onBad == OnBadInput::Fail) return std::nullopt;
    out += kReplacement;
    i += BadSequenceLength(in.data() + i, in.size() - i);
  }
  return out;
}

}  // namespace

std::optional<std::string> TryEncode(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (const char16_t unit : text) {
    // A surrogate, paired or not, is outside the Basic Multilingual Plane, where CP932 has nothing.
    if (unit >= 0xD800 && unit <= 0xDFFF) return std::nullopt;
    const auto* end = std::end(kEncode);
    const auto* entry = std::lower_bound(std::begin(kEncode), end, unit,
                                         [](const EncodeEntry& e, char16_t u) { return e.unit < u; });
    if (entry == end || entry->unit != unit) return std::nullopt;
    if (entry->bytes > 0xFF) out += static_cast<char>(entry->bytes >> 8);
    out += static_cast<char>(entry->bytes & 0xFF);
  }
  return out;
}

std::optional<std::u16string> TryDecode(std::string_view bytes) { return DecodeBytes(bytes, OnBadInput::Fail); }

std::u16string DecodeReplacing(std::string_view bytes) { return *DecodeBytes(bytes, OnBadInput::Replace); }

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
