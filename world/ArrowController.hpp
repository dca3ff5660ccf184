#pragma once
// The navigation arrow of driving tasks: turns every frame to point at the active destination
// (the first active object tagged "Dir"), or at a fixed target while a level script asks.
#include "engine/core/behaviour.hpp"

namespace hd {
class GameObject;
}

class ArrowController : public hd::Behaviour {
 public:
  static inline ArrowController* instance = nullptr;

  bool isTransform = false;
  hd::GameObject* fixedTarget = nullptr;
  float _distance = 0.0f;
  bool distancecheck = false;
  int distancetraveled = 0;
  int totaldistance = 0;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  static void reflect();
};
