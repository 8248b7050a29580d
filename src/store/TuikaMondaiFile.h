// Reading the player's extra-proverb file: line splitting and the pairing rules.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace numabe {

// The player's proverb file in the data folder: read at start-up, written by the editor.
inline constexpr const char* kTuikaMondaiFileName = "NewTuikamondai.txt";

// One extra proverb: its written form and the reading the player spells on the board.
struct TuikaPair {
  std::u16string Jukugo;
  std::u16string Yomi;
};

// Splits decoded text into lines at CR LF, CR or LF. A line end at the very end of the
// text closes the last line and does not start another one, so a file written with a
// CR LF after every line has as many lines as it was written with; empty text has none.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// The proverbs of the file's lines: the first 14 lines are a free header; a file of fewer
// than 16 lines holds nothing. From line 15 on, every line is trimmed of characters up to
// U+0020 at both ends (the ideographic space stays), empty lines are dropped, and the rest
// pair up as written form then reading. An odd last line is dropped, and a pair whose
// reading has fewer than 5 characters is skipped without shifting the pairs after it.
std::vector<TuikaPair> ParseTuikaMondaiLines(const std::vector<std::u16string>& lines);

}  // namespace numabe
