#pragma once
// The keep-alive marker: the object it sits on (its root, with every child) survives scene
// loads from its first frame on. Placed on service objects in the boot scene.
#include "engine/core/behaviour.hpp"

class DontDestroy : public hd::Behaviour {
 public:
  DontDestroy() { wantsUpdate_ = false; }
  void start() override;

  static void reflect();
};
