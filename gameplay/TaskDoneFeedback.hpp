#pragma once
// What the player sees and hears when a task is done, each time the task-done panel comes up:
// the chime, a burst of sparkles where the task's marker stood, and the panel sliding up into
// its place. The panel's texts and timings are its own; this only dresses its arrival.
#include "engine/core/behaviour.hpp"
#include "engine/tween/tween.hpp"

namespace hd {
class AudioSource;
class ParticleSystem;
class RectTransform;
}  // namespace hd

class TaskDoneFeedback : public hd::Behaviour {
 public:
  hd::AudioSource* chime = nullptr;
  hd::ParticleSystem* sparkle = nullptr;  // a world object, moved to the marker each time
  float slideSeconds = 0.35f;             // real time: the panel slides in while the game is paused too
  float slideDistance = 220;              // pixels below its place that the panel starts from
  float sparkleHeight = 1.0f;             // metres above the marker's foot

  TaskDoneFeedback() { wantsUpdate_ = false; }
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  // Pixels the panel is still below its place: slideDistance when it comes up, 0 once in.
  float slideOffset() const;

  static void reflect();

 private:
  void slideIn();
  void sparkleAtMarker();

  hd::RectTransform* rect_ = nullptr;
  float restY_ = 0;
  hd::Tween slide_;
};
