/*
 * Drives a looping sound from the vehicle's speed. awake adds the audio source; each update then
 * checks whether the VehicleController is active and enabled, and either stops the source or gives
 * it the pitch and volume that engineNoteFor blends from the tuning.
 */
#include "engine/vehicle/engine_sound.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/type_descriptions.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

namespace hd {

EngineNote engineNoteFor(float forwardSpeed, float maxSpeed, const EngineTuning& tuning) {
  // A speed that is not finite counts as standing still, which keeps not-a-number out of the pitch
  // and volume.
  float share = maxSpeed > 0 && std::isfinite(forwardSpeed) ? std::fabs(forwardSpeed) / maxSpeed : 0.0f;
  share = std::clamp(share, 0.0f, 1.0f);
  // At half the top speed the default tuning gives pitch 0.8 + 0.5 * 1.2 = 1.4 and volume 0.35 +
  // 0.5 * 0.45 = 0.575.
  return EngineNote{tuning.idlePitch + share * (tuning.topPitch - tuning.idlePitch),
                    tuning.idleVolume + share * (tuning.topVolume - tuning.idleVolume)};
}

void EngineSound::awake() {
  source_ = gameObject()->addComponent<AudioSource>();
  // Handed over only here, so a later change to this component's clip does not reach the source.
  source_->clip = clip;
  source_->loop = true;
}

void EngineSound::update() {
  if (!source_) return;
  const auto* car = gameObject()->getComponent<VehicleController>();
  const bool driven = car && car->isActiveAndEnabled();
  if (!driven) {
    if (source_->isPlaying()) source_->stop();
    return;
  }
  const EngineNote note = engineNoteFor(car->forwardSpeed(), car->maxSpeed, tuning);
  // Set before play, so a starting loop begins on the right note.
  source_->pitch = note.pitch;
  source_->volume = note.volume;
  if (!source_->isPlaying()) source_->play();
}

void EngineSound::onDisable() {
  if (source_) source_->stop();
}

void describe(TypeBuilder<EngineSound>& type) {
  type.field("clip", &EngineSound::clip)
      .property<float>("idlePitch", [](const EngineSound& s) { return s.tuning.idlePitch; },
                       [](EngineSound& s, float v) { s.tuning.idlePitch = v; })
      .property<float>("topPitch", [](const EngineSound& s) { return s.tuning.topPitch; },
                       [](EngineSound& s, float v) { s.tuning.topPitch = v; })
      .property<float>("idleVolume", [](const EngineSound& s) { return s.tuning.idleVolume; },
                       [](EngineSound& s, float v) { s.tuning.idleVolume = v; })
      .property<float>("topVolume", [](const EngineSound& s) { return s.tuning.topVolume; },
                       [](EngineSound& s, float v) { s.tuning.topVolume = v; });
}

}  // namespace hd
