#pragma once
// A door that opens by itself while its `Player` stands close to it: every frame the animator's
// "open" follows whether the distance is under 1.8 units.
#include "engine/core/behaviour.hpp"

namespace hd {
class Animator;
class GameObject;
}  // namespace hd

class door_open : public hd::Behaviour {
 public:
  hd::GameObject* Player = nullptr;
  hd::Animator* anim = nullptr;
  float distance = 0.0f;

  void start() override;
  void update() override;

  static void reflect();
};
