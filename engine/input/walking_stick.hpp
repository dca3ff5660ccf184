#pragma once
// The on-screen walking stick: a pad (this widget) with a knob (`stick`). A finger held on
// the pad sets the walking controls (engine().input().walk) from where it is, measured from
// the pad's centre against `radius` layout units; the knob follows it. Letting go centres both.
// Only a held finger writes the controls, so keys and scripts are left alone otherwise.
#include "engine/ui/pointer_handler.hpp"

namespace hd {

class GameObject;

class WalkingStick : public PointerHandler {
 public:
  GameObject* stick = nullptr;
  float radius = 100.0f;

  void pointerDown(int id, Vec2 screenPos) override;
  void pointerDrag(int id, Vec2 screenPos) override;
  void pointerUp(int id) override;
  void onDisable() override;
  bool held() const { return finger_ >= 0; }

 private:
  void follow(Vec2 screenPos);
  void centre();
  int finger_ = -1;
};

}  // namespace hd
