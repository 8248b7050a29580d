// Lays out furigana over a line: centred over their runs, never on top of each other, shrunk to fit.
#include "scene/RubyLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace numabe::scene {
namespace {

// The text's box has room above its glyphs (the font's ascent over the kanji's top); the furigana's
// row reaches down into it by this share of the text's height, leaving a thin gap between the two.
constexpr float kTuck = 0.2f;

// Readings that touch are set as one block, centred over the runs they stand for together, as
// the reading of a compound stands over the compound.
struct Block {
  std::vector<std::size_t> members;
  std::vector<float> offsets;  // of each member from the block's left
  float width = 0;
  float runLeft = 0, runRight = 0;  // the runs' extent in the text
  float Left() const { return (runLeft + runRight) / 2 - width / 2; }
};

RubyLine LayOutAt(const std::u16string& text, const std::vector<RubySpan>& spans, float size, const MeasureText& measure,
                  const MeasureText& measureRuby) {
  RubyLine line;
  line.fontSize = size;
  line.rubyFontSize = std::max(1.0f, std::round(size * kRubyScale));
  const TextSize whole = measure(text, size);
  line.textWidth = whole.width;
  line.textHeight = whole.height;
  line.rubyHeight = measureRuby(u"あ", line.rubyFontSize).height;
  line.textY = std::max(0.0f, line.rubyHeight - kTuck * line.textHeight);
  line.height = line.textY + line.textHeight;

  std::vector<std::pair<float, float>> runs;
  for (const RubySpan& span : spans) {
    if (span.reading.empty() || span.start >= text.size()) continue;
    const std::size_t end = std::min(text.size(), span.start + span.length);
    const float left = measure(text.substr(0, span.start), size).width;
    const float right = measure(text.substr(0, end), size).width;
    RubyPlace place;
    place.text = span.reading;
    place.width = measureRuby(span.reading, line.rubyFontSize).width;
    runs.emplace_back(left, right);
    line.rubies.push_back(std::move(place));
  }

  std::vector<Block> blocks;
  for (std::size_t i = 0; i < line.rubies.size(); ++i) {
    blocks.push_back({{i}, {0}, line.rubies[i].width, runs[i].first, runs[i].second});
    while (blocks.size() >= 2) {
      Block& prev = blocks[blocks.size() - 2];
      Block& last = blocks.back();
      if (last.Left() >= prev.Left() + prev.width) break;
      for (std::size_t k = 0; k < last.members.size(); ++k) {
        prev.members.push_back(last.members[k]);
        prev.offsets.push_back(prev.width + last.offsets[k]);
      }
      prev.width += last.width;
      prev.runLeft = std::min(prev.runLeft, last.runLeft);
      prev.runRight = std::max(prev.runRight, last.runRight);
      blocks.pop_back();
    }
  }
  float floor = 0;
  for (const Block& b : blocks) {
    const float left = std::max(floor, b.Left());
    for (std::size_t k = 0; k < b.members.size(); ++k) line.rubies[b.members[k]].x = left + b.offsets[k];
    floor = left + b.width;
  }
  line.width = std::max(line.textWidth, floor);
  return line;
}

}  // namespace

RubyLine LayOutRubyLine(const std::u16string& text, const std::vector<RubySpan>& spans, float fontSize, float maxWidth,
                        const MeasureText& measure, const MeasureText& measureRuby) {
  const MeasureText& ruby = measureRuby ? measureRuby : measure;
  const float wanted = std::max(1.0f, std::round(fontSize));
  float size = wanted;
  RubyLine line = LayOutAt(text, spans, size, measure, ruby);
  while (line.width > maxWidth && size > 1) {
    // Widths follow the size nearly in proportion, so one guess comes close...
    size = std::max(1.0f, std::min(size - 1, std::floor(size * maxWidth / line.width)));
    line = LayOutAt(text, spans, size, measure, ruby);
  }
  // ... and the furigana's size, rounded to whole pixels, may leave room for a pixel more.
  while (size < wanted) {
    RubyLine larger = LayOutAt(text, spans, size + 1, measure, ruby);
    if (larger.width > maxWidth) break;
    ++size;
    line = std::move(larger);
  }
  return line;
}

}  // namespace numabe::scene
