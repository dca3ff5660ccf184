#pragma once
// A peg on the wheel's rim: each strike of its solid collider against the pointer asks the
// wheel for one tick.
#include "engine/core/behaviour.hpp"

namespace hd {
class Collider2D;
class Image;
}  // namespace hd

class DotForSound : public hd::Behaviour {
 public:
  hd::Image* pointSprite = nullptr;  // the peg's sprite; its own when the scene leaves it empty

  DotForSound() { wantsUpdate_ = false; }
  void awake() override;
  void onCollisionEnter2D(hd::Collider2D& other) override;

  static void reflect();
};
