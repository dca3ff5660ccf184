#pragma once
// Lets a car pass through small street props: the first bump into an object on physics layer
// 8 makes the physics world ignore every later contact between the two colliders.
#include "engine/core/behaviour.hpp"

namespace hd {
class Collider;
}

class IgnoreColloision : public hd::Behaviour {
 public:
  // The layer of the props that the car drives through.
  static constexpr int kPassThroughLayer = 8;

  IgnoreColloision() { wantsUpdate_ = false; }
  void onCollisionEnter(hd::Collider& other) override;

  static void reflect();
};
