#pragma once
// The desktop's sound: the default SDL audio device (48 kHz, 16-bit stereo) fed by the
// mixer with the sounds generated at start and those read from the sounds folder. The desktop front end calls open once, update
// once a frame on the main thread, and close at exit. If the device cannot be opened the
// game runs silent; update still takes the engine's start records so they do not pile up.
//
// Threads: update gathers the frame's changes without the lock and applies them under it;
// the device's callback takes the same lock to mix.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/platform/audio/audio_feed.hpp"
#include "engine/platform/audio/audio_mixer.hpp"
#include "engine/platform/audio/sound_bank.hpp"

namespace hd {
class Engine;
class Log;
}  // namespace hd

namespace hd::platform {

class AudioOutput {
 public:
  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Starts SDL's audio part if nobody has, generates the sounds, reads those in `soundDir`
  // (none when it is empty) and starts the device. A sound file that cannot be read logs an
  // error naming it and stays silent. If the device fails, logs one error line and returns
  // false. Opening an open output does nothing.
  bool open(hd::Log& log, const std::filesystem::path& soundDir = {});
  void update(hd::Engine& engine);
  // Stops the device and every voice; safe to call twice.
  void close();

  bool isOpen() const { return device_ != 0; }
  // What the mixer holds now, for tests and diagnostics.
  std::size_t voiceCount() const;
  std::uint64_t framesMixed() const;

 private:
  static void fill(void* self, std::uint8_t* stream, int bytes);

  std::unique_ptr<SoundBank> bank_;
  AudioFeed feed_;
  mutable std::mutex mutex_;
  AudioMixer mixer_;  // guarded by mutex_
  std::uint32_t device_ = 0;
  bool ownsSubsystem_ = false;
};

}  // namespace hd::platform
