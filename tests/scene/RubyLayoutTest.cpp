// The furigana's layout: centred over their runs, never over each other, and shrunk with the line.
#include "scene/RubyLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace numabe::scene {
namespace {

// Square glyphs as wide as the font size, lines 1.4 times as high: easy sums.
TextSize Square(const std::u16string& text, float size) {
  return {static_cast<float>(text.size()) * size, text.empty() && size == 0 ? 0 : size * 1.4f};
}

float Centre(const RubyPlace& r) { return r.x + r.width / 2; }

TEST(RubyLayout, EachReadingStandsCentredOverItsRunInARowAboveTheText) {
  // あの花より団子: はな over 花, だんご over 団子.
  const RubyLine line = LayOutRubyLine(u"あの花より団子", {{2, 1, u"はな"}, {5, 2, u"だんご"}}, 18, 500, Square);
  EXPECT_EQ(line.fontSize, 18);
  EXPECT_EQ(line.rubyFontSize, 11);  // 0.6 of 18, in whole pixels
  ASSERT_EQ(line.rubies.size(), 2u);
  EXPECT_FLOAT_EQ(Centre(line.rubies[0]), 2 * 18 + 9);
  EXPECT_FLOAT_EQ(Centre(line.rubies[1]), 5 * 18 + 18);
  EXPECT_EQ(line.rubies[1].text, u"だんご");
  // The text stands under the furigana's row, reaching up into its own room above the glyphs.
  EXPECT_GT(line.textY, 0);
  EXPECT_LT(line.textY, line.rubyHeight);
  EXPECT_FLOAT_EQ(line.height, line.textY + line.textHeight);
  EXPECT_FLOAT_EQ(line.width, 7 * 18);
}

TEST(RubyLayout, TheTextStandsAtTheSameHeightWithOrWithoutFurigana) {
  const RubyLine with = LayOutRubyLine(u"猫", {{0, 1, u"ねこ"}}, 18, 500, Square);
  const RubyLine without = LayOutRubyLine(u"あばたもえくぼ", {}, 18, 500, Square);
  EXPECT_FLOAT_EQ(with.textY, without.textY);
  EXPECT_TRUE(without.rubies.empty());
}

TEST(RubyLayout, ReadingsWiderThanTheirRunsSitSideBySideAndNeverLeftOfTheLine) {
  // Kanji with long readings next to each other: centred each over its own, they would overlap.
  const RubyLine line =
      LayOutRubyLine(u"その臥薪嘗胆", {{2, 1, u"が"}, {3, 1, u"しん"}, {4, 1, u"しょう"}, {5, 1, u"たん"}}, 18, 500, Square);
  ASSERT_EQ(line.rubies.size(), 4u);
  EXPECT_GE(line.rubies[0].x, 0);
  for (std::size_t i = 1; i < line.rubies.size(); ++i)
    EXPECT_GE(line.rubies[i].x + 1e-3f, line.rubies[i - 1].x + line.rubies[i - 1].width) << i;
  // Together they are centred over the whole compound, reaching over the kana before it.
  const float left = line.rubies.front().x;
  const float right = line.rubies.back().x + line.rubies.back().width;
  EXPECT_NEAR((left + right) / 2, 2 * 18 + 36, 1e-3);
  EXPECT_FLOAT_EQ(line.width, right);

  // At the start of the line they keep to its edge, and the line is as wide as they reach.
  const RubyLine edge =
      LayOutRubyLine(u"臥薪嘗胆", {{0, 1, u"が"}, {1, 1, u"しん"}, {2, 1, u"しょう"}, {3, 1, u"たん"}}, 18, 500, Square);
  EXPECT_FLOAT_EQ(edge.rubies[0].x, 0);
  EXPECT_FLOAT_EQ(edge.width, 8 * 11);
}

TEST(RubyLayout, ALineTooWideShrinksAsAWholeToTheLargestSizeThatFitsAndIsNeverCut) {
  // 以心伝心 with its readings is 77 wide at 18: they reach past the text's end.
  const std::vector<RubySpan> spans = {{0, 2, u"いしん"}, {2, 2, u"でんしん"}};
  EXPECT_FLOAT_EQ(LayOutRubyLine(u"以心伝心", spans, 18, 500, Square).width, 77);
  for (float maxWidth : {77.0f, 75.0f, 50.0f, 20.0f, 9.0f}) {
    const RubyLine line = LayOutRubyLine(u"以心伝心", spans, 18, maxWidth, Square);
    EXPECT_LE(line.width, maxWidth) << maxWidth;
    EXPECT_LT(line.fontSize, 18.5f);
    EXPECT_EQ(line.rubyFontSize, std::max(1.0f, std::round(line.fontSize * kRubyScale))) << maxWidth;
    EXPECT_FLOAT_EQ(line.textWidth, 4 * line.fontSize);  // the whole text, only smaller
    EXPECT_EQ(line.rubies.size(), 2u);
    // One pixel larger would not fit.
    if (line.fontSize < 18) EXPECT_GT(LayOutRubyLine(u"以心伝心", spans, line.fontSize + 1, 500, Square).width, maxWidth);
  }
  // With no room at all the line still comes whole, at the smallest size.
  const RubyLine tiny = LayOutRubyLine(u"以心伝心", spans, 18, 0.5f, Square);
  EXPECT_EQ(tiny.fontSize, 1);
  EXPECT_FLOAT_EQ(tiny.textWidth, 4);
}

TEST(RubyLayout, RunsOutsideTheTextAreLeftOut) {
  const RubyLine line = LayOutRubyLine(u"この猫", {{2, 5, u"ねこ"}, {3, 1, u"いぬ"}, {0, 1, u""}}, 18, 500, Square);
  ASSERT_EQ(line.rubies.size(), 1u);
  EXPECT_FLOAT_EQ(Centre(line.rubies[0]), 2 * 18 + 9);
}

}  // namespace
}  // namespace numabe::scene
