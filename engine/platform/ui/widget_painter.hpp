#pragma once
// Paints the laid-out widgets (canvas_layout) in order: each node's image (its colour, fill
// amount and look; buttons tinted by state), slider track, fill and handle, input field text
// or placeholder with the caret, then its label. Also paints free text for the overlays.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rich_text.hpp"

namespace hd {
class InputField;
}

namespace hd::platform {

class TextCache;
class UiPainter;
struct UiNode;

struct PaintContext {
  UiPainter& painter;
  TextCache& text;
  Vec2 window{1280, 720};
  std::optional<Vec2> mouse;  // y up; for the hover look
  const InputField* focused = nullptr;
  double time = 0;  // seconds, for the caret's blink
};

// Paints nodes[first...]; `first` skips what an opaque window-filling panel hides, and
// `firstImageCleared` leaves out that panel's own image when it was drawn as the clear.
void paintWidgets(PaintContext& ctx, const std::vector<UiNode>& nodes, std::size_t first = 0,
                  bool firstImageCleared = false);
// The node from which on the widgets are seen (the last opaque panel over the whole window), or 0.
std::size_t firstVisibleNode(const std::vector<UiNode>& nodes, Vec2 window);

// Styled runs laid out in `rect` (pixels, y up); `scale` turns run sizes into pixels.
void paintText(PaintContext& ctx, const std::vector<TextRun>& runs, const Rect& rect, float scale, int horizontal,
               int vertical, Color colour);
// A plain line in one size, centred in `rect`.
void paintLabel(PaintContext& ctx, const std::string& text, const Rect& rect, float pixelSize, Color colour,
                bool bold = false);

// A y-up rect as the painter's top-left corner and size.
Vec2 topLeftOf(const Rect& r, Vec2 window);

}  // namespace hd::platform
