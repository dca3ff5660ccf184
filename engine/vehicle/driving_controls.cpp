/*
 * Turns on-screen buttons and a draggable wheel into the throttle and steer values of
 * engine().input(). DrivingControls shows the group for the stored style when enabled, then polls
 * its buttons each update; in the wheel style it handles only the pedals, and SteeringWheel writes
 * steer from its own angle. DrivingControlChoice just stores a style, so a choice made while the
 * controls are enabled shows at their next onEnable.
 */
#include "engine/vehicle/driving_controls.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/input/walking_stick.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/type_descriptions.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"

namespace hd {

namespace {

bool held(const GameObject* o) {
  const Button* b = o ? o->getComponent<Button>() : nullptr;
  // A button hidden or disabled in mid-press counts as released, as does a missing object or one
  // without a Button.
  return b && b->pressed() && b->isActiveAndEnabled();
}

float angleAround(Vec2 centre, Vec2 screenPos) {
  const Vec2 d = screenPos - centre;
  return glm::degrees(std::atan2(d.y, d.x));
}

}  // namespace

DrivingStyle storedDrivingStyle() {
  const int stored = engine().settings().getInt(kDrivingStyleKey, 0);
  // Any stored number other than 1 falls back to buttons.
  return stored == 1 ? DrivingStyle::SteeringWheel : DrivingStyle::Buttons;
}

void DrivingControls::onEnable() {
  style_ = storedDrivingStyle();
  if (buttonsGroup) buttonsGroup->setActive(style_ == DrivingStyle::Buttons);
  if (wheelGroup) wheelGroup->setActive(style_ == DrivingStyle::SteeringWheel);
}

void DrivingControls::onDisable() {
  // Hidden controls hold nothing down.
  if (!Engine::exists()) return;
  // Only a control this component last set to something other than zero is cleared, so input from
  // elsewhere survives. In the wheel style, steer is left to SteeringWheel::onDisable.
  if (throttle_ != 0) engine().input().throttle = 0;
  if (steer_ != 0 && style_ == DrivingStyle::Buttons) engine().input().steer = 0;
  throttle_ = steer_ = 0;
}

void DrivingControls::update() {
  // With both pedals held, accelerate wins; left and right together cancel out to 0 below.
  const float throttle = held(accelerate) ? 1.0f : held(brake) ? -1.0f : 0.0f;
  if (throttle != throttle_) {
    throttle_ = throttle;
    engine().input().throttle = throttle;
  }
  if (style_ != DrivingStyle::Buttons) return;  // the wheel steers for itself
  const float steer = (held(right) ? 1.0f : 0.0f) - (held(left) ? 1.0f : 0.0f);
  if (steer != steer_) {
    steer_ = steer;
    engine().input().steer = steer;
  }
}

void SteeringWheel::pointerDown(int id, Vec2 screenPos) {
  // The first finger owns the wheel until it lifts; others are ignored.
  if (finger_ >= 0) return;
  finger_ = id;
  // Both angles are kept so that drags turn the wheel relative to the grab, and touching it does
  // not make it jump.
  grabAngle_ = angleAround(centreOnScreen(), screenPos);
  startAngle_ = angle_;
}

void SteeringWheel::pointerDrag(int id, Vec2 screenPos) {
  if (id != finger_) return;
  // Turning clockwise (to the right) lowers the finger's angle on screen.
  const float turned = std::remainder(grabAngle_ - angleAround(centreOnScreen(), screenPos), 360.0f);
  // The remainder keeps the turn within half a circle: grabbed at -170 and dragged to 170, the
  // difference of -340 becomes 20, a small turn to the right.
  angle_ = std::clamp(startAngle_ + turned, -fullLock, fullLock);
  apply();
}

void SteeringWheel::pointerUp(int id) {
  if (id == finger_) finger_ = -1;
}

void SteeringWheel::onDisable() {
  finger_ = -1;
  if (angle_ != 0 && Engine::exists()) engine().input().steer = 0;
  angle_ = 0;
  transform().setLocalEulerAngles(Vec3(0.0f));
}

void SteeringWheel::update() {
  // The step that reaches 0 has already written a steer of 0, so a centred wheel stops writing and
  // other input can steer.
  if (finger_ >= 0 || angle_ == 0) return;
  // Unscaled time lets the wheel return even when game time is slowed; the max and min below stop
  // it at 0 instead of overshooting.
  const float step = returnSpeed * float(engine().time().unscaledDeltaTime);
  angle_ = angle_ > 0 ? std::max(0.0f, angle_ - step) : std::min(0.0f, angle_ + step);
  apply();
}

void SteeringWheel::apply() {
  // 45 degrees of a 90 degree lock steers 0.5; a lock of zero or less steers 0 and avoids the
  // division.
  engine().input().steer = fullLock > 0 ? angle_ / fullLock : 0.0f;
  transform().setLocalEulerAngles(Vec3(0, 0, -angle_));
}

void DrivingControlChoice::UseButtons() { engine().settings().setInt(kDrivingStyleKey, int(DrivingStyle::Buttons)); }

void DrivingControlChoice::UseSteeringWheel() {
  engine().settings().setInt(kDrivingStyleKey, int(DrivingStyle::SteeringWheel));
}

void describe(TypeBuilder<DrivingControls>& type) {
  // The style setter is empty, so a reflected write changes nothing.
  type.field("buttonsGroup", &DrivingControls::buttonsGroup).field("wheelGroup", &DrivingControls::wheelGroup)
      .field("accelerate", &DrivingControls::accelerate).field("brake", &DrivingControls::brake)
      .field("left", &DrivingControls::left).field("right", &DrivingControls::right)
      .property<int>("style", [](const DrivingControls& d) { return int(d.style()); }, [](DrivingControls&, int) {});
}

void describe(TypeBuilder<SteeringWheel>& type) {
  type.field("fullLock", &SteeringWheel::fullLock).field("returnSpeed", &SteeringWheel::returnSpeed)
      .property<float>("angle", [](const SteeringWheel& w) { return w.angle(); }, [](SteeringWheel&, float) {});
}

void describe(TypeBuilder<DrivingControlChoice>& type) {
  type.method("UseButtons", &DrivingControlChoice::UseButtons)
      .method("UseSteeringWheel", &DrivingControlChoice::UseSteeringWheel);
}

void describe(TypeBuilder<WalkingStick>& type) {
  type.field("stick", &WalkingStick::stick).field("radius", &WalkingStick::radius);
}

}  // namespace hd
