#pragma once
// A clickable widget. The front end (or a scenario script) calls pointerDown / pointerUp as
// the pointer presses and releases it and click when a press ends over it; scene bindings and
// code listeners on onClick run the game's handlers.
//
// Rules: a button that is not interactable, or not active and enabled, ignores input. A
// release always ends a press, even if the button stopped being interactable meanwhile;
// disabling the button ends its press without an event.
#include "engine/core/component.hpp"
#include "engine/ui/ui_event.hpp"

namespace hd {

class Button : public Component {
 public:
  bool interactable = true;
  UiEvent onClick;
  UiEvent onPointerDown;
  UiEvent onPointerUp;

  bool pressed() const { return pressed_; }
  // Each returns true when it fired its event.
  bool click();
  bool pointerDown();
  bool pointerUp();

  void onDisable() override { pressed_ = false; }

 private:
  bool acceptsInput() const { return interactable && isActiveAndEnabled(); }
  bool pressed_ = false;
};

}  // namespace hd
