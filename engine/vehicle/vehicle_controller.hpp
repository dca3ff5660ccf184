#pragma once
// The vehicle kit's car controller. Enabled, it drives the car from the driving controls;
// disabled, the car does not respond to them. The physics world reads its inputs.
#include "engine/core/component.hpp"

namespace hd {

class VehicleController : public Component {
 public:
  float throttle = 0.0f;  // -1..1, from the driving controls
  float steer = 0.0f;     // -1..1
  float maxSpeed = 20.0f;
};

// The kit's follow camera: keeps behind and above its target.
class FollowCamera : public Component {
 public:
  FollowCamera() { wantsLateUpdate_ = true; }
  GameObject* target = nullptr;
  float distance = 8.0f;
  float height = 3.5f;
  void lateUpdate() override;
};

void registerVehicleTypes();

}  // namespace hd
