/*
 * Moves the camera part of the way towards the player each frame, and not at all while player is
 * null.
 */
#include "world/folwcam.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

void folwcam::update() {
  if (!player) return;
  // At speed 5, a 0.02 s frame gives 0.1; a 0.5 s frame gives 2.5, cut to 1 so the camera cannot
  // overshoot.
  const float t = std::clamp(followSpeed * float(hd::engine().time().deltaTime), 0.0f, 1.0f);
  const hd::Vec3 from = transform().position();
  const hd::Vec3 to = player->transform().position();
  transform().setPosition(hd::Vec3(from.x + (to.x - from.x) * t, from.y, from.z + (to.z - from.z) * t));
}

void folwcam::reflect() {
  hd::TypeRegistry::global()
      .add<folwcam>("folwcam")
      .base<hd::Component>()
      .field("player", &folwcam::player)
      .field("followSpeed", &folwcam::followSpeed);
}
