#include "engine/vehicle/vehicle_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"

namespace hd {

void FollowCamera::lateUpdate() {
  if (!target) return;
  Transform& t = target->transform();
  Vec3 back = t.forward();
  back.y = 0;
  if (glm::dot(back, back) < 1e-6f) back = Vec3(0, 0, 1);
  back = glm::normalize(back);
  transform().setPosition(t.position() - back * distance + Vec3(0, height, 0));
  transform().lookAt(t.position() + Vec3(0, 1, 0));
}

void registerVehicleTypes() {
  auto& r = TypeRegistry::global();
  if (r.find<VehicleController>()) return;
  r.add<VehicleController>("VehicleController").base<Component>()
      .field("throttle", &VehicleController::throttle).field("steer", &VehicleController::steer)
      .field("maxSpeed", &VehicleController::maxSpeed);
  r.add<FollowCamera>("FollowCamera").base<Component>()
      .field("target", &FollowCamera::target).field("distance", &FollowCamera::distance)
      .field("height", &FollowCamera::height);
}

}  // namespace hd
