#pragma once
// The root of a UI tree: its rect is the whole screen, and widgets under it are drawn over
// the 3D view in sortingOrder (higher on top). Read by the renderer and by RectTransform.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace hd {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  // The screen size the layout was made for; the renderer scales it to the window.
  Vec2 referenceResolution{1920.0f, 1080.0f};
};

}  // namespace hd
