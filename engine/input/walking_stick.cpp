#include "engine/input/walking_stick.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace hd {

void WalkingStick::pointerDown(int id, Vec2 screenPos) {
  if (held()) return;  // a second finger on the pad is ignored
  finger_ = id;
  follow(screenPos);
}

void WalkingStick::pointerDrag(int id, Vec2 screenPos) {
  if (id == finger_) follow(screenPos);
}

void WalkingStick::pointerUp(int id) {
  if (id != finger_) return;
  finger_ = -1;
  centre();
}

void WalkingStick::onDisable() {
  if (!held()) return;
  finger_ = -1;
  centre();
}

void WalkingStick::follow(Vec2 screenPos) {
  // Measured in layout units, so the stick feels the same at any window size.
  Vec2 offset = (screenPos - centreOnScreen()) / pixelsPerUnit();
  const float r = std::max(radius, 1.0f);
  if (glm::length(offset) > r) offset = glm::normalize(offset) * r;
  engine().input().walk = offset / r;
  if (stick)
    if (auto* knob = stick->getComponent<RectTransform>()) knob->anchoredPosition = offset;
}

void WalkingStick::centre() {
  if (Engine::exists()) engine().input().walk = Vec2(0.0f);
  if (stick)
    if (auto* knob = stick->getComponent<RectTransform>()) knob->anchoredPosition = Vec2(0.0f);
}

}  // namespace hd
