#include "engine/vehicle/vehicle_controller.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/core/reflection.hpp"
#include "engine/type_descriptions.hpp"

namespace hd {

namespace {
constexpr float kWallMargin = 0.3f;

Vec3 flatHeading(Vec3 v) {
  v.y = 0;
  if (glm::dot(v, v) < 1e-6f) return Vec3(0, 0, 1);
  return glm::normalize(v);
}
}  // namespace

void FollowCamera::lateUpdate() {
  if (!target) return;
  Transform& t = target->transform();
  const Vec3 back = flatHeading(followHeading ? t.forward() : transform().forward());
  const Vec3 focus = t.position() + Vec3(0, 1, 0);
  Vec3 wanted = t.position() - back * distance + Vec3(0, height, 0);
  // A wall between the target and the camera pulls the camera in front of it.
  const Vec3 toCamera = wanted - focus;
  const float reach = glm::length(toCamera);
  if (reach > 1e-3f)
    if (auto hit = engine().service<PhysicsWorld>().raycast(focus, toCamera, reach, false, target))
      wanted = focus + toCamera * (std::max(hit->distance - kWallMargin, 0.0f) / reach);
  transform().setPosition(wanted);
  transform().lookAt(focus);
}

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

void describe(TypeBuilder<FollowCamera>& type) {
  type.field("target", &FollowCamera::target).field("distance", &FollowCamera::distance)
      .field("height", &FollowCamera::height).field("followHeading", &FollowCamera::followHeading);
}

}  // namespace hd
