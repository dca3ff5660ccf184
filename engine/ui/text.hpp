#pragma once
// A label: text with a font size, colour and alignment. With richText on, the text's markup
// (rich_text.hpp) is applied; game code and scenario scripts read and write `text`.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/rich_text.hpp"

namespace hd {

// Rows top to bottom, columns left to right: 0 upper-left ... 4 middle-center ... 8 lower-right.
enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                           LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
 public:
  std::string text;
  int fontSize = 14;
  Color color;
  int alignment = int(TextAlignment::MiddleCenter);
  bool richText = true;

  // What the renderer draws: the parsed markup, or the whole text as one run.
  std::vector<TextRun> runs() const;
  // What a reader sees (markup removed when richText is on).
  std::string displayedText() const;
  // 0 left, 1 center, 2 right and 0 upper, 1 middle, 2 lower; out-of-range alignments read as middle-center.
  int horizontalAlignment() const;
  int verticalAlignment() const;
};

}  // namespace hd
