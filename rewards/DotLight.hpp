#pragma once
// One rim light of the fortune wheel; the wheel's light patterns switch its sprite between
// the off and the on sprite.
#include "engine/core/behaviour.hpp"

namespace hd {
class Image;
}

class DotLight : public hd::Behaviour {
 public:
  hd::Image* spRend = nullptr;  // the light's sprite renderer; its own when the scene leaves it empty

  DotLight() { wantsUpdate_ = false; }
  void awake() override;

  static void reflect();
};
