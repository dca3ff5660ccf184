#pragma once
// The car's engine note: a looped clip on the car whose pitch and volume rise with the
// car's speed, forwards or in reverse. It plays while the car's VehicleController is
// enabled (someone drives it) and stops when the car is parked.
#include <string>

#include "engine/core/component.hpp"

namespace hd {

class AudioSource;
class VehicleController;

struct EngineNote {
  float pitch;
  float volume;
};

struct EngineTuning {
  float idlePitch = 0.8f;  // standing still
  float topPitch = 2.0f;   // at the car's top speed and beyond
  float idleVolume = 0.35f;
  float topVolume = 0.8f;
};

// Speed in metres per second (negative in reverse) against the car's top speed; a top speed
// of zero or less gives the idle note.
EngineNote engineNoteFor(float forwardSpeed, float maxSpeed, const EngineTuning& tuning);

class EngineSound : public Component {
 public:
  EngineSound() { wantsUpdate_ = true; }

  std::string clip = "car-engine";
  EngineTuning tuning;

  void awake() override;
  void update() override;
  void onDisable() override;
  // The source it plays on (added to the car in awake).
  AudioSource* source() const { return source_; }

 private:
  AudioSource* source_ = nullptr;
};

}  // namespace hd
