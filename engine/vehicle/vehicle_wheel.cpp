/*
 * Poses a drawn wheel in late update from the speed and steering its car's controller reports.
 */
#include "engine/vehicle/vehicle_wheel.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/type_descriptions.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

namespace hd {

namespace {
constexpr float kDegreesPerRadian = 57.2957795f;
}  // namespace

VehicleController* VehicleWheel::car() {
  // Only a successful search is kept; without a controller above it, the wheel climbs its parents
  // again at the next call.
  if (!car_)
    for (GameObject* o = gameObject()->parent(); o && !car_; o = o->parent()) car_ = o->getComponent<VehicleController>();
  return car_;
}

void VehicleWheel::lateUpdate() {
  VehicleController* kit = car();
  if (!kit || radius <= 0.0f) return;
  // Distance over radius is in radians: 7 m/s for 0.1 s at radius 0.35 gives 2, about 114.6
  // degrees.
  roll_ = std::fmod(roll_ + kit->forwardSpeed() * float(engine().time().deltaTime) / radius * kDegreesPerRadian, 360.0f);
  const float steer = front && kit->enabled() ? kit->steer * kit->maxSteerAngle : 0.0f;
  transform().setLocalEulerAngles(Vec3(roll_, steer, 0.0f));
}

void describe(TypeBuilder<VehicleWheel>& type) {
  type.field("front", &VehicleWheel::front).field("radius", &VehicleWheel::radius);
}

}  // namespace hd
