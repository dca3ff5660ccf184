#pragma once
// What the player's controls say this frame. The desktop front end (keyboard, game
// controller, mouse and touch on the on-screen controls) and scenario scripts (`input`)
// write it; the walking motor and the car controller read it in the physics step, and
// touch-driven cameras read the touches.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/key_bindings.hpp"

namespace hd {

// A finger on the screen (the desktop counts a held mouse button as one). Pixels, y up.
struct Touch {
  int id = 0;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};  // movement since the last frame
  bool moved() const { return deltaPosition.x != 0.0f || deltaPosition.y != 0.0f; }
};

struct InputState {
  Vec2 walk{0.0f};        // walking stick: x to the right, y forward, each -1..1
  float throttle = 0.0f;  // driving controls: forward (+) and reverse (-), -1..1
  float steer = 0.0f;     // right (+) and left (-), -1..1
  bool brake = false;
  std::vector<Touch> touches;
  // The settings panel's wait for a key to bind; letting go of the controls leaves it alone.
  KeyCapture keyCapture;

  void releaseAll() {
    KeyCapture kept = std::move(keyCapture);
    *this = InputState{};
    keyCapture = std::move(kept);
  }
};

}  // namespace hd
