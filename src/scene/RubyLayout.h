// Where the furigana of one line of text stand and how large, the same for every host.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "services/TextMetrics.h"
#include "text/Ruby.h"

namespace numabe::scene {

// One line of text in a font size, measured as the host draws it.
using MeasureText = std::function<TextSize(const std::u16string& text, float fontSize)>;

// Furigana are set at this share of the text's size: large enough for a child to read at the
// game's smallest scale, small enough to stand over one kanji with two kana.
inline constexpr float kRubyScale = 0.6f;

struct RubyPlace {
  std::u16string text;
  float x = 0;  // left edge, from the line's left; the furigana's top is the line's top
  float width = 0;
};

// A line of text with its furigana above it. Sizes are whole pixels, as hosts draw fonts.
struct RubyLine {
  float fontSize = 0;      // the text's
  float rubyFontSize = 0;  // the furigana's
  float textY = 0;         // top of the text, under the furigana's row
  float textWidth = 0;
  float textHeight = 0;
  float rubyHeight = 0;
  float width = 0;   // the line with its furigana, from its left edge
  float height = 0;  // the furigana's row and the text under it
  std::vector<RubyPlace> rubies;
};

// Lays text out at fontSize with the readings of spans over their runs, each centred over its run.
// A reading wider than its run reaches over the kana beside it; readings that would touch are set
// side by side, centred together over their runs, and none starts left of the line. The row of
// furigana is always there, so the text stands at the same height with or without them. A line
// wider than maxWidth is shrunk as a whole (text and furigana alike) until it fits; it is never cut.
// The furigana are measured with measureRuby when one is given (a host that sets the text in
// another face), else with measure.
RubyLine LayOutRubyLine(const std::u16string& text, const std::vector<RubySpan>& spans, float fontSize, float maxWidth,
                        const MeasureText& measure, const MeasureText& measureRuby = nullptr);

}  // namespace numabe::scene
