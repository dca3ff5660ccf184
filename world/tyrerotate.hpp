#pragma once
// A car's wheel that rolls about its own axle (the local x axis) by 5 degrees every frame.
#include "engine/core/behaviour.hpp"

class tyrerotate : public hd::Behaviour {
 public:
  void update() override;

  static void reflect();
};
