/*
 * Registers the controller's settings and last applied inputs by name for the reflection layer.
 * Forward speed goes through a getter paired with a setter that discards its value, so writing it
 * through reflection leaves the car's state alone.
 */
#include "engine/vehicle/vehicle_controller.hpp"

#include "engine/core/reflection.hpp"
#include "engine/type_descriptions.hpp"

namespace hd {

void describe(TypeBuilder<VehicleController>& type) {
  type.field("controls", &VehicleController::controls)
      .field("throttle", &VehicleController::throttle).field("steer", &VehicleController::steer)
      .field("maxSpeed", &VehicleController::maxSpeed)
      .field("engineForce", &VehicleController::engineForce)
      .field("brakeForce", &VehicleController::brakeForce)
      .field("maxSteerAngle", &VehicleController::maxSteerAngle)
      .field("wheelRadius", &VehicleController::wheelRadius)
      .property<float>("forwardSpeed", [](const VehicleController& v) { return v.forwardSpeed(); },
                       [](VehicleController&, float) {});  // read-only: the wheels set it
}

}  // namespace hd
