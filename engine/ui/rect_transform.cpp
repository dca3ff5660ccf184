/*
 * Computes widget rectangles from anchors: rectOnScreen recurses up through the parents to the
 * screen, and rectIn places each widget in the rect found above it.
 */
#include "engine/ui/rect_transform.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace hd {

Rect RectTransform::rectIn(const Rect& parentRect) const {
  const Vec2 parentPos(parentRect.x, parentRect.y);
  const Vec2 parentSize(parentRect.w, parentRect.h);
  const Vec2 minCorner = parentPos + anchorMin * parentSize;
  const Vec2 maxCorner = parentPos + anchorMax * parentSize;
  const Vec2 size = glm::max(maxCorner - minCorner + sizeDelta, Vec2(0.0f));
  // The pivot sits at the point between the anchor corners that the pivot names, moved by the offset.
  const Vec2 pivotPoint = minCorner + (maxCorner - minCorner) * pivot + anchoredPosition;
  // With the default fields in an 800 by 600 parent, the pivot point is (400, 300) and the origin
  // (350, 250).
  const Vec2 origin = pivotPoint - size * pivot;
  return Rect{origin.x, origin.y, size.x, size.y};
}

Rect RectTransform::rectOnScreen(const Rect& screen) const {
  GameObject* self = gameObject();
  if (!self || self->getComponent<Canvas>()) return screen;
  for (GameObject* p = self->parent(); p; p = p->parent()) {
    // A Canvas without a RectTransform stands for the whole screen; parents with neither component
    // are passed over.
    if (p->getComponent<Canvas>() && !p->getComponent<RectTransform>()) return rectIn(screen);
    if (auto* parentRect = p->getComponent<RectTransform>()) return rectIn(parentRect->rectOnScreen(screen));
  }
  return rectIn(screen);
}

}  // namespace hd
