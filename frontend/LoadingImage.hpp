#pragma once
// The dot animation of loading screens: shows `Dots` one by one every half second, then
// hides them all and starts again.
#include <vector>

#include "engine/core/behaviour.hpp"

namespace hd {
class GameObject;
}

class LoadingImage : public hd::Behaviour {
 public:
  std::vector<hd::GameObject*> Dots;

  LoadingImage() { wantsUpdate_ = false; }
  void start() override;

  static void reflect();

 private:
  hd::Routine cycle();
  void hideAll();
};
