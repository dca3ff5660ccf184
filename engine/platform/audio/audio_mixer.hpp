#pragma once
// The software mixer: voices of the bank's sounds summed into interleaved 16-bit stereo, with
// a global volume, a music volume and an effects volume (a voice of music follows the one,
// every other voice the other), and a global pause. Not thread-safe: the audio output guards it with a
// lock, feeding it from the main thread and mixing on the device's callback thread.
//
// Rules:
// - A voice owned by an AudioSource (its handle) is replaced when that owner starts again;
//   a looped voice plays until its owner's voice is stopped; other voices end at their end.
// - Past the voice cap the oldest voice that does not loop makes room; when every voice
//   loops, the newcomer is dropped.
// - Pause holds every voice in place and writes silence. Volume changes glide over a few
//   milliseconds so a slider or a mute does not click.
// - A voice plays at its pitch (1 as recorded, 2 an octave up and twice as fast), between
//   kMinPitch and kMaxPitch; a looped voice's pitch can change as it plays.
// - The sum is clamped to the 16-bit range.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/platform/audio/mixer_batch.hpp"
#include "engine/platform/audio/sound.hpp"

namespace hd {

class AudioMixer {
 public:
  static constexpr std::size_t kDefaultMaxVoices = 24;
  // Samples over which a gain moves from 0 to 1 (about 5 ms).
  static constexpr int kRampSamples = 256;
  static constexpr float kMinPitch = 0.25f;
  static constexpr float kMaxPitch = 4.0f;

  explicit AudioMixer(std::size_t maxVoices = kDefaultMaxVoices) : maxVoices_(maxVoices ? maxVoices : 1) {}

  // `sound` must outlive the voice. Volumes are read as 0..1.
  void start(const Sound& sound, float volume, bool loop, ComponentHandle owner = {}, float pitch = 1);
  void stop(ComponentHandle owner);
  void refresh(ComponentHandle owner, float volume, bool held, float pitch = 1);
  void stopAll() { voices_.clear(); }
  void setMasterVolume(float volume);
  // 0..1, on top of the master volume; they glide like every other volume.
  void setMusicVolume(float volume);
  void setEffectsVolume(float volume);
  float musicVolume() const { return music_; }
  float effectsVolume() const { return effects_; }
  void setPaused(bool paused) { paused_ = paused; }
  void apply(const MixerBatch& batch);

  // Writes `frames` stereo frames (2 x frames samples) and advances every voice.
  void mix(std::int16_t* stereo, std::size_t frames);

  struct VoiceView {
    const Sound* sound;
    std::size_t position;  // next sample
    float volume;
    bool loop;
    bool held;
    ComponentHandle owner;
    float pitch;
  };
  // Oldest first.
  std::vector<VoiceView> voices() const;
  std::size_t voiceCount() const { return voices_.size(); }
  bool paused() const { return paused_; }
  // Frames written while not paused.
  std::uint64_t framesMixed() const { return framesMixed_; }

 private:
  struct Voice {
    const Sound* sound;
    std::size_t position;
    float volume;  // target
    float gain;    // what is applied now, gliding to volume times its kind's volume
    bool loop;
    bool held;
    ComponentHandle owner;
    float pitch;
    float frac;    // how far between position and the sample after it
  };
  Voice* find(ComponentHandle owner);
  void mixChunk(float* acc, std::size_t frames);

  std::vector<Voice> voices_;
  std::size_t maxVoices_;
  float master_ = 1;
  float music_ = 1;
  float effects_ = 1;
  float masterGain_ = 1;
  bool paused_ = false;
  std::uint64_t framesMixed_ = 0;
};

}  // namespace hd
