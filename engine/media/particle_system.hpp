#pragma once
// An effect (smoke, sparkles) that plays for `duration` seconds of scaled time, or on and on
// when it loops. Headless it is only a playing flag and a clock; the renderer draws it.
#include "engine/core/component.hpp"
#include "engine/ui/color.hpp"

namespace hd {

class ParticleSystem : public Component {
 public:
  ParticleSystem() { wantsUpdate_ = true; }

  bool playOnAwake = true;  // starts in onEnable
  float duration = 1;       // seconds
  bool loop = false;
  Color color;              // particle tint for the renderer

  // Starts from the beginning, also when already playing. Ignored while not active and enabled.
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  // Seconds since play, wrapping when it loops.
  float time() const { return float(time_); }

  void onEnable() override;
  void onDisable() override { stop(); }
  void update() override;

 private:
  bool playing_ = false;
  double time_ = 0;
};

}  // namespace hd
