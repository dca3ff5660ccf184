/*
 * Runs a clock that starts at zero on play, advances by each frame's delta time, and at the
 * duration either stops or wraps.
 */
#include "engine/media/particle_system.hpp"

#include <cmath>

#include "engine/core/engine.hpp"

namespace hd {

void ParticleSystem::play() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  time_ = 0;
}

void ParticleSystem::stop() {
  playing_ = false;
  time_ = 0;
}

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::update() {
  if (!playing_) return;
  time_ += engine().time().deltaTime;
  const double length = duration;
  if (time_ + kTimeEpsilon < length) return;
  // Wrapping keeps the overshoot: with duration 1.5, a clock at 1.6 goes to 0.1. A zero length
  // stays away from fmod, which would give NaN.
  if (!loop) stop();
  else if (length > 0) time_ = std::fmod(time_, length);
  else time_ = 0;
}

}  // namespace hd
