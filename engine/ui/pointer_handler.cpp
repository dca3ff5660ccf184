/*
 * Finds a widget's centre in screen pixels, preferring the rect the front end placed, then its own
 * layout, then the screen's middle.
 */
#include "engine/ui/pointer_handler.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace hd {

Vec2 PointerHandler::centreOnScreen() const {
  if (placed_) return screenRect_.center();
  const Screen& s = engine().screen();
  const auto* rt = gameObject()->getComponent<RectTransform>();
  if (!rt) return Vec2(float(s.width) / 2, float(s.height) / 2);
  return rt->rectOnScreen(Rect{0, 0, float(s.width), float(s.height)}).center();
}

}  // namespace hd
