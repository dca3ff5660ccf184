// Laying a label's runs out: wrapping at the rect's width, line breaks, alignment, and runs of
// two sizes on one baseline. Measured with a fixed-width stand-in font.
#include "engine/platform/ui/text_layout.hpp"

#include <gtest/gtest.h>

namespace hd::test {
namespace {

using platform::layoutText;
using platform::PlacedText;

// Every character is half the pixel size wide; the ascent is 0.8 and the line 1.2 of the size.
platform::TextMeasurer monospace() {
  platform::TextMeasurer m;
  m.width = [](const std::string& t, int px, bool, bool) { return float(t.size()) * float(px) * 0.5f; };
  m.metrics = [](int px, bool) { return platform::FontMetrics{float(px) * 0.8f, float(px) * 1.2f}; };
  return m;
}

std::vector<std::string> lines(const platform::TextBlock& block) {
  std::vector<std::string> out;
  float y = -1;
  for (const PlacedText& p : block.pieces) {
    if (p.y != y) out.emplace_back();
    y = p.y;
    out.back() += p.text;
  }
  return out;
}

TEST(TextLayoutTest, WordsWrapAtTheWidthAndBreaksStartNewLines) {
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Go to the car", 1000, {"Go to the car"}},
      {"Go to the car", 70, {"Go to", "the car"}},  // 7 characters of 10 px fit a line
      {"Extraordinarily long", 70, {"Extraordinarily", "long"}},  // a long word overflows alone
      {"Watch video\nto unlock", 1000, {"Watch video", "to unlock"}},
      {"Wait   here", 40, {"Wait", "here"}},  // no line starts with the spaces it wrapped at
      {"", 100, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lines(layoutText({TextRun(c.text, 20)}, 1.0f, c.width, 100, 0, 0, monospace())), c.lines) << c.text;
}

TEST(TextLayoutTest, LinesAlignInTheirRect) {
  struct Case {
    int horizontal, vertical;
    float x, y;
  };
  // "abcd" at 20 px is 40 wide and 24 tall in a 100 x 50 rect.
  const Case cases[] = {{0, 0, 0, 0}, {1, 1, 30, 13}, {2, 2, 60, 26}};
  for (const Case& c : cases) {
    const auto block = layoutText({TextRun("abcd", 20)}, 1.0f, 100, 50, c.horizontal, c.vertical, monospace());
    ASSERT_EQ(block.pieces.size(), 1u);
    EXPECT_FLOAT_EQ(block.pieces[0].x, c.x);
    EXPECT_FLOAT_EQ(block.pieces[0].y, c.y);
  }
}

TEST(TextLayoutTest, RunsOfTwoSizesShareABaselineAndScaleToPixels) {
  const auto block =
      layoutText({TextRun("Big", 72), TextRun(" small", 28)}, 0.5f, 1000, 100, 0, 0, monospace());
  ASSERT_EQ(block.pieces.size(), 2u);
  EXPECT_EQ(block.pieces[0].pixelSize, 36);
  EXPECT_EQ(block.pieces[1].pixelSize, 14);
  EXPECT_FLOAT_EQ(block.pieces[1].x, 3 * 18.0f);
  // Baselines: 36 * 0.8 below the top for both.
  EXPECT_FLOAT_EQ(block.pieces[0].y + 36 * 0.8f, block.pieces[1].y + 14 * 0.8f);
  EXPECT_FLOAT_EQ(block.height, 36 * 1.2f);
}

TEST(TextLayoutTest, NeighboursOfOneStyleAreOnePiece) {
  const auto block = layoutText({TextRun("one two three", 20)}, 1.0f, 1000, 100, 0, 0, monospace());
  EXPECT_EQ(block.pieces.size(), 1u);
}

}  // namespace
}  // namespace hd::test
