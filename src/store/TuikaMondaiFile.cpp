// Reading the player's extra-proverb file: line splitting and the pairing rules.
#include "store/TuikaMondaiFile.h"

#include <cstddef>
#include <utility>

#include "text/Utf.h"

namespace numabe {
namespace {

constexpr std::size_t kHeaderLines = 14;
constexpr std::size_t kFewestFileLines = 16;
constexpr int kShortestReading = 5;

bool IsTrimmed(char16_t c) { return c <= u' '; }

std::u16string Trim(std::u16string_view line) {
  // The two ends close in on each other and stop where they meet, so a line of blanks alone gives
  // an empty text.
  std::size_t first = 0;
  std::size_t last = line.size();
  while (first < last && IsTrimmed(line[first])) ++first;
  while (last > first && IsTrimmed(line[last - 1])) --last;
  return std::u16string(line.substr(first, last - first));
}

}  // namespace

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') {
      ++i;
      continue;
    }
    lines.emplace_back(text.substr(start, i - start));
    // CR LF is stepped over as one line end, while a lone CR or LF moves on by one. For "a\r\n\nb"
    // the lines are "a", an empty one and "b".
    i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<TuikaPair> ParseTuikaMondaiLines(const std::vector<std::u16string>& lines) {
  std::vector<TuikaPair> pairs;
  if (lines.size() < kFewestFileLines) return pairs;

  std::vector<std::u16string> kept;
  for (std::size_t i = kHeaderLines; i < lines.size(); ++i) {
    std::u16string line = Trim(lines[i]);
    if (!line.empty()) kept.push_back(std::move(line));
  }
  // The length check above counted blank lines too, so fewer than two texts can still be left
  // here.
  if (kept.size() < 2) return pairs;
  // The loop below reads kept[i + 1], so the count must be even.
  if (kept.size() % 2 != 0) kept.pop_back();

  for (std::size_t i = 0; i < kept.size(); i += 2) {
    // The length is in code points, and the step of two holds for a skipped pair as well.
    if (CharCount(kept[i + 1]) < kShortestReading) continue;
    pairs.push_back(TuikaPair{kept[i], kept[i + 1]});
  }
  return pairs;
}

}  // namespace numabe
