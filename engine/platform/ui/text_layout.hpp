#pragma once
// Lays a label's styled runs out in its rect: words wrap at the rect's width, "\n" breaks a
// line, runs of different sizes share a baseline, and lines align as the Text says. Text
// taller than its rect overflows rather than being cut. Measuring is left to the caller (the
// font cache), so layout is tested without fonts.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/rich_text.hpp"
#include "engine/ui/rect_transform.hpp"

namespace hd::platform {

struct FontMetrics {
  float ascent = 0;      // baseline below the line's top
  float lineHeight = 0;  // distance between baselines
};

struct TextMeasurer {
  std::function<float(const std::string& text, int pixelSize, bool bold, bool italic)> width;
  std::function<FontMetrics(int pixelSize, bool bold)> metrics;
};

// One piece of text of one style at its place, in pixels with y down from the rect's top-left.
struct PlacedText {
  std::string text;
  int pixelSize = 14;
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;
  float x = 0;
  float y = 0;  // top of the piece's line box
  float width = 0;
};

struct TextBlock {
  std::vector<PlacedText> pieces;
  float width = 0;   // of the widest line
  float height = 0;  // of all lines
};

// `scale` turns the runs' sizes into pixels; `horizontal` and `vertical` are 0, 1, 2 for
// left/upper, centre/middle, right/lower. `boxWidth` <= 0 never wraps.
TextBlock layoutText(const std::vector<TextRun>& runs, float scale, float boxWidth, float boxHeight, int horizontal,
                     int vertical, const TextMeasurer& measure);

}  // namespace hd::platform
