// Lays out furigana over a line: centred over their runs, never on top of each other, shrunk to fit.
#include "scene/RubyLayout.h"

#include <algorithm>
#include <cmath>

namespace numabe::scene {
namespace {

// The text's box has room above its glyphs (the font's ascent over the kanji's top); the furigana's
// row reaches down into it by this share of the text's height, leaving a thin gap between the two.
constexpr float kTuck = 0.2f;

// Readings that touch are set as one block; the block stands where its readings want to be on
// average, and after the block before it.
struct Block {
  std::vector<std::size_t> members;
  std::vector<float> offsets;  // of each member from the block's left
  float width = 0;
  float idealSum = 0;  // the members' wanted left edges, less their offsets, added up
  float Left() const { return idealSum / static_cast<float>(members.size()); }
};

RubyLine LayOutAt(const std::u16string& text, const std::vector<RubySpan>& spans, float size, const MeasureText& measure) {
  RubyLine line;
  line.fontSize = size;
  line.rubyFontSize = std::max(1.0f, std::round(size * kRubyScale));
  const TextSize whole = measure(text, size);
  line.textWidth = whole.width;
  line.textHeight = whole.height;
  line.rubyHeight = measure(u"あ", line.rubyFontSize).height;
  line.textY = std::max(0.0f, line.rubyHeight - kTuck * line.textHeight);
  line.height = line.textY + line.textHeight;

  std::vector<float> ideal;
  for (const RubySpan& span : spans) {
    if (span.reading.empty() || span.start >= text.size()) continue;
    const std::size_t end = std::min(text.size(), span.start + span.length);
    const float left = measure(text.substr(0, span.start), size).width;
    const float right = measure(text.substr(0, end), size).width;
    RubyPlace place;
    place.text = span.reading;
    place.width = measure(span.reading, line.rubyFontSize).width;
    ideal.push_back((left + right) / 2 - place.width / 2);
    line.rubies.push_back(std::move(place));
  }

  std::vector<Block> blocks;
  for (std::size_t i = 0; i < line.rubies.size(); ++i) {
    blocks.push_back({{i}, {0}, line.rubies[i].width, ideal[i]});
    while (blocks.size() >= 2) {
      Block& prev = blocks[blocks.size() - 2];
      Block& last = blocks.back();
      if (last.Left() >= prev.Left() + prev.width) break;
      // Each member's wanted place, less its offset in the joined block, counts once.
      for (std::size_t k = 0; k < last.members.size(); ++k) {
        prev.members.push_back(last.members[k]);
        prev.offsets.push_back(prev.width + last.offsets[k]);
        prev.idealSum += ideal[last.members[k]] - (prev.width + last.offsets[k]);
      }
      prev.width += last.width;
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
                        const MeasureText& measure) {
  float size = std::max(1.0f, std::round(fontSize));
  RubyLine line = LayOutAt(text, spans, size, measure);
  while (line.width > maxWidth && size > 1) {
    // Widths follow the size nearly in proportion; whole pixels may need one step more.
    size = std::max(1.0f, std::min(size - 1, std::floor(size * maxWidth / line.width)));
    line = LayOutAt(text, spans, size, measure);
  }
  return line;
}

}  // namespace numabe::scene
