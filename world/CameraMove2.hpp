#pragma once
// The garage's showcase camera: it drifts round the shown vehicle, and a one-finger horizontal
// drag steers the speed and direction of the orbit and narrows the main camera's view
// towards 50 degrees; without a drag the view settles back at 60.
#include "engine/core/behaviour.hpp"

namespace hd {
class GameObject;
}

class CameraMove2 : public hd::Behaviour {
 public:
  float cameraRotateSpeed = 5.0f;
  hd::GameObject* vehicleRoot = nullptr;
  float x = 0.0f;  // orbit step, degrees per frame

  void update() override;

  static void reflect();
};
