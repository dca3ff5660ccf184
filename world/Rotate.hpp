#pragma once
// A prop that spins about the vertical at 100 degrees per second (windmill rotors, carousel
// platforms, turning signs), keeping the tilt it was placed with.
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

class Rotate : public hd::Behaviour {
 public:
  hd::Vec3 angle{0.0f};

  void start() override;
  void update() override;

  static void reflect();
};
