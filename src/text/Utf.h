// Conversions between the game's UTF-16 texts and UTF-8 (file names, hosts, logs).
#pragma once
#include <string>
#include <string_view>

namespace numabe {

// UTF-16 to UTF-8. An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
// UTF-8 to UTF-16. Malformed bytes become U+FFFD.
std::u16string FromUtf8(std::string_view text);

// Number of characters (code points) in a UTF-16 text; a surrogate pair counts once.
int CharCount(std::u16string_view text);
// The characters of a text, one code point each (a surrogate pair stays together).
std::u16string CharAt(std::u16string_view text, int index);  // 0-based; empty when out of range
// The first n characters / the characters from index n on, by code points.
std::u16string CharsLeft(std::u16string_view text, int n);
std::u16string CharsFrom(std::u16string_view text, int n);
// Drops the last character (code point).
std::u16string DropLastChar(std::u16string_view text);

}  // namespace numabe
