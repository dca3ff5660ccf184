#pragma once
// Marks its object's collider as the player's body, so scripts can walk it into triggers.
#include "engine/core/behaviour.hpp"

namespace demo {

class DemoPlayer : public hd::Behaviour {
 public:
  DemoPlayer() { wantsUpdate_ = false; }
  void onEnable() override;
  void onDisable() override;
  // The player's contacts are the controller's news.
  void onTriggerEnter(hd::Collider& other) override;
  void onTriggerExit(hd::Collider& other) override;
  static void reflect();
};

}  // namespace demo
