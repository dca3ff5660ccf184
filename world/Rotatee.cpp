/*
 * Moves its object round a point by an angle proportional to the frame time. With no target set,
 * the point field is used as it stands. The default speedMod of 2 gives 140 degrees per second, a
 * full turn in about 2.6 seconds.
 */
#include "world/Rotatee.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

namespace {
constexpr float kDegreesPerSecond = 70.0f;
}  // namespace

void Rotatee::start() {
  if (target) point = target->transform().position();
  transform().lookAt(point);
}

void Rotatee::update() {
  transform().rotateAround(point, hd::Vec3(0, 1, 0),
                           float(hd::engine().time().deltaTime) * kDegreesPerSecond * speedMod);
}

void Rotatee::reflect() {
  hd::TypeRegistry::global()
      .add<Rotatee>("Rotatee")
      .base<hd::Component>()
      .field("target", &Rotatee::target)
      .field("speedMod", &Rotatee::speedMod)
      .field("point", &Rotatee::point);
}
