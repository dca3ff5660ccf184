/*
 * Turns pointer calls into events; pressed_ remembers an accepted press until its release.
 */
#include "engine/ui/button.hpp"

namespace hd {

bool Button::click() {
  if (!acceptsInput()) return false;
  onClick.invoke();
  return true;
}

bool Button::pointerDown() {
  if (!acceptsInput()) return false;
  pressed_ = true;
  onPointerDown.invoke();
  return true;
}

bool Button::pointerUp() {
  if (!pressed_) return false;
  // Cleared first, so listeners read pressed() as false.
  pressed_ = false;
  onPointerUp.invoke();
  return true;
}

}  // namespace hd
