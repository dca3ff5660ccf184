#pragma once
// A camera that trails the followed object over the ground: each frame it closes the share
// followSpeed x frame time of the gap in x and z, and keeps its own height.
#include "engine/core/behaviour.hpp"

namespace hd {
class GameObject;
}

class folwcam : public hd::Behaviour {
 public:
  hd::GameObject* player = nullptr;
  float followSpeed = 5.0f;

  void update() override;

  static void reflect();
};
