// Conversions between UTF-16 and UTF-8, and character counting by code point.
#include "text/Utf.h"

#include <cstdint>

namespace numabe {
namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

// Length in code units of the character that starts at index i.
size_t CharUnits(std::u16string_view text, size_t i) {
  // A surrogate without its partner counts as one character of one unit, so loops that step by
  // this length always move forward. The index i must lie inside the text.
  return (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) ? 2 : 1;
}

// Code-unit offset of character n (text.size() when past the end).
size_t OffsetOfChar(std::u16string_view text, int n) {
  size_t i = 0;
  for (int k = 0; k < n && i < text.size(); ++k) i += CharUnits(text, i);
  return i;
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  // Three bytes per unit is the upper bound: a single unit takes at most three, and a surrogate
  // pair takes four for its two units.
  out.reserve(text.size() * 3);
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
      // Each half carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
      // which AppendUtf16 splits back the same way.
      AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (IsHigh(c) || IsLow(c)) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<uint8_t>(text[i]);
    // The lead byte's top bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // The sign is tested first, since i + extra is unsigned. A sequence cut off by the end of the
    // text is replaced byte by byte: E3 81 at the end gives two U+FFFD.
    if (extra < 0 || i + extra >= text.size()) {
      AppendUtf16(out, 0xFFFD);
      ++i;
      continue;
    }
    // The mask strips the length bits from the lead byte. E3 81 82 starts as 0x3, becomes 0xC1 and
    // then 0x3042.
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto cb = static_cast<uint8_t>(text[i + k]);
      if ((cb & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cb & 0x3F);
    }
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      AppendUtf16(out, 0xFFFD);
      // Only the lead byte is skipped, so a byte that broke the sequence is read again as itself:
      // E3 41 42 gives U+FFFD, then "AB".
      ++i;
      continue;
    }
    AppendUtf16(out, cp);
    i += extra + 1;
  }
  return out;
}

int CharCount(std::u16string_view text) {
  int n = 0;
  for (size_t i = 0; i < text.size(); i += CharUnits(text, i)) ++n;
  return n;
}

std::u16string CharAt(std::u16string_view text, int index) {
  // OffsetOfChar takes a negative count as 0, so without this test a negative index would return
  // the first character.
  if (index < 0) return {};
  size_t i = OffsetOfChar(text, index);
  if (i >= text.size()) return {};
  return std::u16string(text.substr(i, CharUnits(text, i)));
}

std::u16string CharsLeft(std::u16string_view text, int n) {
  if (n <= 0) return {};
  return std::u16string(text.substr(0, OffsetOfChar(text, n)));
}

std::u16string CharsFrom(std::u16string_view text, int n) {
  if (n <= 0) return std::u16string(text);
  return std::u16string(text.substr(OffsetOfChar(text, n)));
}

std::u16string DropLastChar(std::u16string_view text) {
  int n = CharCount(text);
  // For an empty text n - 1 is -1, which CharsLeft answers with an empty text.
  return CharsLeft(text, n - 1);
}

}  // namespace numabe
