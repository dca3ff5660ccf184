#pragma once
// Markup inside a Text: <size=N>, <b>, <i> and <color=name|#hex> with their closing tags,
// nested. Parsed into runs of equal style for the renderer; plainText is what a reader (or a
// scenario check) sees. A tag that is unknown, malformed, unclosed or closes out of order is
// shown literally, so any input parses.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/color.hpp"

namespace hd {

struct TextRun {
  TextRun() = default;
  TextRun(std::string t, int s, bool b = false, bool i = false, std::optional<Color> c = std::nullopt)
      : text(std::move(t)), size(s), bold(b), italic(i), color(c) {}
  std::string text;
  int size = 14;
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;  // nullopt: the Text's own colour
  bool operator==(const TextRun&) const = default;
};

// Sizes outside 1..kMaxRichTextSize are malformed.
inline constexpr int kMaxRichTextSize = 1000;

// Runs in reading order; adjacent text of one style is one run and no run is empty.
std::vector<TextRun> parseRichText(std::string_view text, int baseSize);
// The text with every tag that parseRichText applies removed.
std::string plainText(std::string_view text);

}  // namespace hd
