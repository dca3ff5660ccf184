#pragma once
// The vehicle kit's on-screen driving controls, in two styles: four buttons (`accelerate`,
// `brake`, `left`, `right`, under `buttonsGroup`) or a steering wheel with pedals (under
// `wheelGroup`). The style is the kit's own setting "DrivingControlStyle" (0 buttons, 1 wheel),
// chosen in the menu and read whenever the controls come on screen.
// Held buttons set the driving controls (engine().input()); only changes are written, so keys
// and scripts drive undisturbed while no button is touched.
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace hd {

class GameObject;

enum class DrivingStyle { Buttons = 0, SteeringWheel = 1 };

inline constexpr const char* kDrivingStyleKey = "DrivingControlStyle";

// The style the player chose, as stored (buttons unless the wheel was chosen).
DrivingStyle storedDrivingStyle();

class DrivingControls : public Component {
 public:
  DrivingControls() { wantsUpdate_ = true; }
  GameObject* buttonsGroup = nullptr;
  GameObject* wheelGroup = nullptr;
  GameObject* accelerate = nullptr;  // each with a Button; the wheel style shares the pedals
  GameObject* brake = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;

  DrivingStyle style() const { return style_; }
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  float throttle_ = 0, steer_ = 0;
  DrivingStyle style_ = DrivingStyle::Buttons;
};

// The steering wheel: a finger turning it steers (a quarter turn is full lock); let go, it
// springs back to centre.
class SteeringWheel : public PointerHandler {
 public:
  SteeringWheel() { wantsUpdate_ = true; }
  float fullLock = 90.0f;     // degrees of turn for full steering
  float returnSpeed = 360.0f; // degrees per second back to centre
  float angle() const { return angle_; }

  void pointerDown(int id, Vec2 screenPos) override;
  void pointerDrag(int id, Vec2 screenPos) override;
  void pointerUp(int id) override;
  void onDisable() override;
  void update() override;

 private:
  void apply();
  int finger_ = -1;
  float angle_ = 0;
  float grabAngle_ = 0, startAngle_ = 0;
};

// The menu's choice of driving controls, stored for the kit (bound to the menu's buttons).
class DrivingControlChoice : public Component {
 public:
  void UseButtons();
  void UseSteeringWheel();
};

}  // namespace hd
