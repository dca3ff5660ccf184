#pragma once
// The software mixer: voices of generated sounds summed into interleaved 16-bit stereo, with
// a global volume and a global pause. Not thread-safe: the audio output guards it with a
// lock, feeding it from the main thread and mixing on the device's callback thread.
//
// Rules:
// - A voice owned by an AudioSource (its handle) is replaced when that owner starts again;
//   a looped voice plays until its owner's voice is stopped; other voices end at their end.
// - Past the voice cap the oldest voice that does not loop makes room; when every voice
//   loops, the newcomer is dropped.
// - Pause holds every voice in place and writes silence. Volume changes glide over a few
//   milliseconds so a slider or a mute does not click.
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

  explicit AudioMixer(std::size_t maxVoices = kDefaultMaxVoices) : maxVoices_(maxVoices ? maxVoices : 1) {}

  // `sound` must outlive the voice. Volumes are read as 0..1.
  void start(const Sound& sound, float volume, bool loop, ComponentHandle owner = {}, bool music = false);
  void stop(ComponentHandle owner);
  void refresh(ComponentHandle owner, float volume, bool held);
  void stopAll() { voices_.clear(); }
  void setMasterVolume(float volume);
  // The music voices' and the other voices' volumes, 0..1, under the master volume.
  void setBusVolumes(float music, float effects);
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
    float gain;    // what is applied now, gliding to volume
    bool loop;
    bool held;
    ComponentHandle owner;
    bool music;
  };
  Voice* find(ComponentHandle owner);
  void mixChunk(float* acc, std::size_t frames);

  std::vector<Voice> voices_;
  std::size_t maxVoices_;
  float master_ = 1;
  float masterGain_ = 1;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  bool paused_ = false;
  std::uint64_t framesMixed_ = 0;
};

}  // namespace hd
