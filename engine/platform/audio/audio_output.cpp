/*
 * Connects the engine's audio to an SDL device whose callback pulls samples from the mixer. open
 * prepares the audio subsystem, then the bank, and the device last, because a running callback
 * needs the rest in place. close ends the device before it clears the voices, and keeps the bank
 * for a later open.
 */
#include "engine/platform/audio/audio_output.hpp"

#include <SDL.h>

#include <string>

#include "engine/core/engine.hpp"
#include "engine/services/log.hpp"

namespace hd::platform {

namespace {
constexpr int kBufferFrames = 1024;  // about 21 ms a callback
}

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput() { close(); }

bool AudioOutput::open(hd::Log& log, const std::filesystem::path& soundDir) {
  if (isOpen()) return true;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log.error(std::string("Sound is off: the audio system could not start (") + SDL_GetError() + ")");
      return false;
    }
    // Remembered so that close shuts down only a subsystem started here, not one already running.
    ownsSubsystem_ = true;
  }
  // Filled once: a later open reuses the bank and does not read its soundDir.
  if (!bank_) {
    bank_ = std::make_unique<SoundBank>();
    if (!soundDir.empty())
      for (const std::string& e : bank_->load(soundDir)) log.error(e);
  }

  SDL_AudioSpec want{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &AudioOutput::fill;
  want.userdata = this;
  // No changes allowed: SDL converts to whatever the hardware wants.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    log.error(std::string("Sound is off: the audio device could not be opened (") + SDL_GetError() + ")");
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    return false;
  }
  device_ = device;
  // SDL opens a device paused; the callback begins to run only after this.
  SDL_PauseAudioDevice(device_, 0);
  log.info(std::string("Sound on: ") + SDL_GetCurrentAudioDriver() + " audio at 48000 Hz");
  return true;
}

void AudioOutput::update(hd::Engine& engine) {
  if (!isOpen()) {
    engine.audio().started.clear();
    return;
  }
  // Collected before locking, so the callback waits only while the batch is applied.
  const MixerBatch batch = feed_.collect(engine, *bank_);
  std::lock_guard lock(mutex_);
  mixer_.apply(batch);
}

void AudioOutput::close() {
  if (isOpen()) {
    // Must run without mutex_ held: SDL waits here for the callback, which may itself be waiting
    // for that lock.
    SDL_CloseAudioDevice(device_);  // returns once the callback has finished for good
    device_ = 0;
  }
  {
    std::lock_guard lock(mutex_);
    mixer_.stopAll();
  }
  feed_.forget();
  if (ownsSubsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
  }
}

std::size_t AudioOutput::voiceCount() const {
  std::lock_guard lock(mutex_);
  return mixer_.voiceCount();
}

std::uint64_t AudioOutput::framesMixed() const {
  std::lock_guard lock(mutex_);
  return mixer_.framesMixed();
}

void AudioOutput::fill(void* self, std::uint8_t* stream, int bytes) {
  auto* out = static_cast<AudioOutput*>(self);
  std::lock_guard lock(out->mutex_);
  // A stereo frame is two 16-bit samples, 4 bytes, so a buffer of 4096 bytes asks for 1024 frames.
  out->mixer_.mix(reinterpret_cast<std::int16_t*>(stream), std::size_t(bytes) / (2 * sizeof(std::int16_t)));
}

}  // namespace hd::platform
