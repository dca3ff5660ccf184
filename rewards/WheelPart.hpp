#pragma once
// One prize slot of the fortune wheel: a child of the wheel's slot parent that shows its prize
// and, when the pointer enters its trigger region, becomes the wheel's selected slot.
#include "engine/core/behaviour.hpp"

namespace hd {
class Collider2D;
class MeshRenderer;
}  // namespace hd

class WheelPart : public hd::Behaviour {
 public:
  hd::MeshRenderer* valueText = nullptr;  // the slot's 3D text: its label shows the prize
  int myIndex = 0;                        // position among the slot parent's children

  WheelPart() { wantsUpdate_ = false; }
  void awake() override;
  void onTriggerEnter2D(hd::Collider2D& other) override;

  static void reflect();
};
