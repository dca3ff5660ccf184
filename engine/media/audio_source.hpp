#pragma once
// A sound emitter on a scene object. Headless, a played clip counts as playing for
// clipLength seconds of real time (unless it loops); every start is recorded in
// engine().audio().started for the desktop mixer and for tests. While the global audio
// pause is set, playing sources hold their place.
//
// A source that is not active and enabled does not start; disabling one stops it, and
// enabling one with playOnAwake starts it.
#include <string>

#include "engine/core/component.hpp"

namespace hd {

class AudioSource : public Component {
 public:
  AudioSource() { wantsUpdate_ = true; }

  std::string clip;
  // Read as 0..1 wherever it is used; the reflected "volume" stores it clamped.
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  float clipLength = 1;  // seconds
  // Playback rate: 1 as recorded, 2 an octave up; a looped clip follows changes as it plays
  // (the car's engine). Headless time is not scaled by it.
  float pitch = 1;

  void play();
  void stop();
  void pause();
  void unPause();
  // Playing and not paused by pause() (the global audio pause does not change it).
  bool isPlaying() const { return playing_ && !paused_; }
  // Seconds into the clip.
  float time() const { return float(position_); }
  // A sound over whatever plays; it does not make the source playing.
  void playOneShot(const std::string& clip, float volumeScale = 1);
  // One-shot at full scale, for bindings that pass a single argument.
  void playOneShotClip(const std::string& oneShotClip) { playOneShot(oneShotClip, 1); }
  // Volume the mixer uses: 0 when muted, else the clamped volume times `scale`.
  float effectiveVolume(float scale = 1) const;

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  double position_ = 0;
};

}  // namespace hd
