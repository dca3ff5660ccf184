/*
 * Keeps the playback state of a sound without producing any: starts are appended to the engine's
 * list, update() measures real time against clipLength, and stop() resets what play() set.
 */
#include "engine/media/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"

namespace hd {

namespace {
// std::clamp would pass NaN through, so it becomes silence first.
float unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

float AudioSource::effectiveVolume(float scale) const { return mute ? 0.0f : unit(volume) * unit(scale); }

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  paused_ = false;
  position_ = 0;
  engine().audio().started.push_back(PlayedSound{clip, effectiveVolume(), false, pitch});
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0;
}

void AudioSource::pause() {
  if (playing_) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

void AudioSource::playOneShot(const std::string& oneShotClip, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  engine().audio().started.push_back(PlayedSound{oneShotClip, effectiveVolume(volumeScale), true, pitch});
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::update() {
  // Leaving early keeps position_, so playback resumes where it was held.
  if (!isPlaying() || engine().audio().paused) return;
  position_ += engine().time().unscaledDeltaTime;
  const double length = clipLength;
  if (position_ + kTimeEpsilon < length) return;
  if (!loop) {
    stop();
  } else if (length > 0) {
    // The remainder carries the overshoot into the next round: 2.3 seconds in a 1 second clip
    // continues at 0.3. A remainder within the tolerance of the end becomes 0.
    position_ = std::fmod(position_, length);
    if (position_ + kTimeEpsilon >= length) position_ = 0;
  } else {
    position_ = 0;  // a looping clip of no length plays on
  }
}

}  // namespace hd
