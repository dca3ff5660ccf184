#pragma once
// Takes the mouse and fingers to what they press: first the full-screen ad (modal: its close
// control and its own button), then the banners, then the widgets, topmost canvas and widget
// first (canvas_layout's hit test). A button is pressed on the way down and clicked when the
// pointer comes up over it; a slider follows the held pointer; a PointerHandler (the walking
// stick, the pedals, the steering wheel) gets down, drag and up. Held pointers are kept by
// component handle, so a widget destroyed while held is simply let go. Every held pointer is
// also a touch in engine().input().touches. Positions are window pixels, y up; the mouse is 0.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/rect_transform.hpp"

namespace hd {
class Engine;
class InputField;
struct InputState;
}  // namespace hd

namespace hd::platform {

struct PointerSpace {
  Vec2 window{1280, 720};  // drawable pixels
  float uiScale = 1.0f;
};

class PointerRouter {
 public:
  void down(Engine& engine, int id, Vec2 pixel, const PointerSpace& space);
  void move(int id, Vec2 pixel);
  void up(Engine& engine, int id, Vec2 pixel, const PointerSpace& space);
  // Lets go of every held pointer without a click (the window lost focus).
  void cancelAll();
  bool holding(int id) const;

  // The held pointers, with their movement since the last call.
  void publishTouches(InputState& input);

  // The input field typed into, if it is still there; focus moves on a tap.
  InputField* focusedField() const;
  void clearFocus();

 private:
  enum class Kind { None, AdClose, AdBody, Banner, Button, Slider, Field, Handler };
  struct Held {
    int id = 0;
    Kind kind = Kind::None;
    ComponentHandle target;
    std::uint64_t banner = 0;
    Rect rect;
    Vec2 position{0.0f};
    Vec2 published{0.0f};
  };
  Held* find(int id);
  void pressWidget(Engine& engine, Held& h, Vec2 pixel, const PointerSpace& space);
  void releaseWidget(Engine& engine, const Held& h, Vec2 pixel, const PointerSpace& space);

  std::vector<Held> held_;
  ComponentHandle focus_;
};

}  // namespace hd::platform
