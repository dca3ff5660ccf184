#pragma once
// A widget that follows a pointer while it is held (the walking stick, the pedals and the
// steering wheel). The front end hit-tests widgets by their RectTransform and calls these
// with screen pixels (y up); `id` tells fingers apart (the mouse is 0). A widget that is not
// active and enabled is never called; one disabled while held gets no pointerUp.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace hd {

class PointerHandler : public Component {
 public:
  virtual void pointerDown(int id, Vec2 screenPos) = 0;
  virtual void pointerDrag(int id, Vec2 screenPos) = 0;
  virtual void pointerUp(int id) = 0;
};

}  // namespace hd
