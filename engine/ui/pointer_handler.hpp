#pragma once
// A widget that follows a pointer while it is held (the walking stick and the steering
// wheel). The front end hit-tests widgets by their RectTransform, tells the widget where it
// is drawn (`placeOnScreen`, before each press) and calls these with screen pixels (y up);
// `id` tells fingers apart (the mouse is 0). A widget that is not active and enabled is never
// called; one disabled while held gets no pointerUp.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/rect_transform.hpp"

namespace hd {

class PointerHandler : public Component {
 public:
  virtual void pointerDown(int id, Vec2 screenPos) = 0;
  virtual void pointerDrag(int id, Vec2 screenPos) = 0;
  virtual void pointerUp(int id) = 0;

  // The widget's rect in screen pixels and its canvas's pixels per layout unit. Until a front
  // end says, the widget is laid out in the engine's screen size at one pixel per unit.
  void placeOnScreen(const Rect& pixels, float pixelsPerUnit) {
    screenRect_ = pixels;
    pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    placed_ = true;
  }

 protected:
  Vec2 centreOnScreen() const;
  float pixelsPerUnit() const { return placed_ ? pixelsPerUnit_ : 1.0f; }

 private:
  Rect screenRect_;
  float pixelsPerUnit_ = 1.0f;
  bool placed_ = false;
};

}  // namespace hd
