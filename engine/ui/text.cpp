/*
 * Derives what a label shows from its string and alignment number; richText decides whether markup
 * is parsed.
 */
#include "engine/ui/text.hpp"

namespace hd {

std::vector<TextRun> Text::runs() const {
  if (richText) return parseRichText(text, fontSize);
  if (text.empty()) return {};
  return {TextRun{text, fontSize}};
}

std::string Text::displayedText() const { return richText ? plainText(text) : text; }

namespace {
int validAlignment(int a) { return a >= 0 && a <= 8 ? a : int(TextAlignment::MiddleCenter); }
}  // namespace

// Alignment 5 gives column 2 and row 1; 12 is replaced by 4, the centre.
int Text::horizontalAlignment() const { return validAlignment(alignment) % 3; }
int Text::verticalAlignment() const { return validAlignment(alignment) / 3; }

}  // namespace hd
