#pragma once
// A gate that swings open while anything is inside its trigger volume (cars, people, carts):
// the animator's "IsOpen" follows entry and exit.
#include "engine/core/behaviour.hpp"

namespace hd {
class Animator;
class Collider;
}  // namespace hd

class Gate : public hd::Behaviour {
 public:
  hd::Animator* anm = nullptr;

  Gate() { wantsUpdate_ = false; }
  void onTriggerEnter(hd::Collider& other) override;
  void onTriggerExit(hd::Collider& other) override;

  static void reflect();
};
