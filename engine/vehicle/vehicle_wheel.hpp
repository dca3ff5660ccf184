#pragma once
// One of a car's drawn wheels, turning as the kit's ray-cast wheels do: it rolls about its axle
// (its local x axis) by the distance the car covers over `radius`, and a `front` wheel turns
// about the vertical by the steering the car applied. It follows the nearest VehicleController
// up its parents; with none, or with the car parked, it stands still.
#include "engine/core/component.hpp"

namespace hd {

class VehicleController;

class VehicleWheel : public Component {
 public:
  VehicleWheel() { wantsLateUpdate_ = true; }
  bool front = false;
  float radius = 0.35f;

  float rollDegrees() const { return roll_; }
  void lateUpdate() override;

 private:
  VehicleController* car();

  VehicleController* car_ = nullptr;
  float roll_ = 0.0f;
};

}  // namespace hd
