#pragma once
// Placement of a widget inside its parent's rectangle by anchors, pivot, offset and size.
// Layout, the renderer and pointer hit tests call rectIn / rectOnScreen.
//
// Coordinates: x grows to the right and y grows upwards; a Rect's (x, y) is its lower-left
// corner; anchors and pivot are fractions of the parent rect ((0,0) lower-left, (1,1)
// upper-right). The desktop renderer flips y when it draws.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace hd {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // Edges included, so adjacent widgets share their border.
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0.0f};  // pivot's offset from the anchors' reference point
  Vec2 sizeDelta{100.0f};       // size beyond the span of the anchors

  // This widget's rect when its parent occupies parentRect. Stretched anchors make the size
  // follow the parent; a negative size comes out as a zero-width (or zero-height) rect.
  Rect rectIn(const Rect& parentRect) const;
  // Lays out through the parents that carry a RectTransform: the topmost one is placed in
  // `screen`, and an object with a Canvas fills it.
  Rect rectOnScreen(const Rect& screen) const;
};

}  // namespace hd
