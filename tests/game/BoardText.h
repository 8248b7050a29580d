// Boards written as small strings in tests: u"あい_/うえお/かきく", rows split by '/', '_' an empty leaf.
#pragma once
#include <string>
#include <string_view>

#include "game/Board.h"
#include "text/Utf.h"

namespace numabe::test {

// One leaf per character (code point); '/' starts the next row, '_' is a leaf without a kana.
// Every other field of the cells keeps its default.
inline TBoard BoardFromText(std::u16string_view text) {
  TBoard map(1);
  const int count = CharCount(text);
  for (int i = 0; i < count; ++i) {
    std::u16string ch = CharAt(text, i);
    if (ch == u"/") {
      map.emplace_back();
    } else {
      TMap cell;
      if (ch != u"_") cell.Moji = ch;
      map.back().push_back(cell);
    }
  }
  return map;
}

// The inverse of BoardFromText, for comparing boards and for failure messages.
inline std::u16string BoardToText(const TBoard& map) {
  std::u16string text;
  for (size_t r = 0; r < map.size(); ++r) {
    if (r > 0) text += u'/';
    for (const TMap& cell : map[r]) text += cell.Moji.empty() ? std::u16string(u"_") : cell.Moji;
  }
  return text;
}

// The same in UTF-8, for gtest messages.
inline std::string BoardToUtf8(const TBoard& map) { return ToUtf8(BoardToText(map)); }

}  // namespace numabe::test
