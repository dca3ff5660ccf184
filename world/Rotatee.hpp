#pragma once
// A prop that circles a target about the vertical (carousel horses round the hub), facing the
// target's position as it was at start: 70 x speedMod degrees per second.
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace hd {
class GameObject;
}

class Rotatee : public hd::Behaviour {
 public:
  hd::GameObject* target = nullptr;
  float speedMod = 2.0f;
  hd::Vec3 point{0.0f};

  void start() override;
  void update() override;

  static void reflect();
};
