#include "engine/platform/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace hd {

namespace {

constexpr float kRampStep = 1.0f / float(AudioMixer::kRampSamples);
constexpr std::size_t kChunk = 256;

float unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

float glide(float gain, float target) {
  if (gain < target) return std::min(target, gain + kRampStep);
  if (gain > target) return std::max(target, gain - kRampStep);
  return gain;
}

bool bound(ComponentHandle h) { return h.generation != 0; }

}  // namespace

AudioMixer::Voice* AudioMixer::find(ComponentHandle owner) {
  if (!bound(owner)) return nullptr;
  for (Voice& v : voices_)
    if (v.owner == owner) return &v;
  return nullptr;
}

void AudioMixer::start(const Sound& sound, float volume, bool loop, ComponentHandle owner, bool music) {
  if (sound.samples.empty()) return;
  if (bound(owner)) std::erase_if(voices_, [&](const Voice& v) { return v.owner == owner; });
  if (voices_.size() >= maxVoices_) {
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (oldest == voices_.end()) return;
    voices_.erase(oldest);
  }
  const float v = unit(volume);
  const float bus = music ? musicVolume_ : effectsVolume_;
  voices_.push_back(Voice{&sound, 0, v, v * bus, loop, false, owner, music});
}

void AudioMixer::stop(ComponentHandle owner) {
  if (bound(owner)) std::erase_if(voices_, [&](const Voice& v) { return v.owner == owner; });
}

void AudioMixer::refresh(ComponentHandle owner, float volume, bool held) {
  if (Voice* v = find(owner)) {
    v->volume = unit(volume);
    v->held = held;
  }
}

void AudioMixer::setMasterVolume(float volume) { master_ = unit(volume); }

void AudioMixer::setBusVolumes(float music, float effects) {
  musicVolume_ = unit(music);
  effectsVolume_ = unit(effects);
}

void AudioMixer::apply(const MixerBatch& batch) {
  for (ComponentHandle h : batch.stops) stop(h);
  for (const MixerBatch::Start& s : batch.starts)
    if (s.sound) start(*s.sound, s.volume, s.loop, s.owner, s.music);
  for (const MixerBatch::Refresh& r : batch.refreshes) refresh(r.owner, r.volume, r.held);
  setMasterVolume(batch.masterVolume);
  setBusVolumes(batch.musicVolume, batch.effectsVolume);
  setPaused(batch.paused);
}

void AudioMixer::mixChunk(float* acc, std::size_t frames) {
  for (Voice& v : voices_) {
    if (v.held) continue;
    const std::vector<float>& s = v.sound->samples;
    const float target = v.volume * (v.music ? musicVolume_ : effectsVolume_);
    for (std::size_t i = 0; i < frames; ++i) {
      if (v.position >= s.size()) {
        if (!v.loop) break;
        v.position = 0;
      }
      v.gain = glide(v.gain, target);
      acc[i] += s[v.position++] * v.gain;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.sound->samples.size(); });
}

void AudioMixer::mix(std::int16_t* stereo, std::size_t frames) {
  std::fill(stereo, stereo + 2 * frames, std::int16_t(0));
  if (paused_) return;
  float acc[kChunk];
  for (std::size_t done = 0; done < frames;) {
    const std::size_t n = std::min(kChunk, frames - done);
    std::fill(acc, acc + n, 0.0f);
    mixChunk(acc, n);
    for (std::size_t i = 0; i < n; ++i) {
      masterGain_ = glide(masterGain_, master_);
      const float scaled = std::clamp(acc[i] * masterGain_ * 32767.0f, -32768.0f, 32767.0f);
      const auto sample = std::int16_t(std::lrint(scaled));
      stereo[2 * (done + i)] = sample;
      stereo[2 * (done + i) + 1] = sample;
    }
    done += n;
  }
  framesMixed_ += frames;
}

std::vector<AudioMixer::VoiceView> AudioMixer::voices() const {
  std::vector<VoiceView> out;
  out.reserve(voices_.size());
  for (const Voice& v : voices_) out.push_back(VoiceView{v.sound, v.position, v.volume, v.loop, v.held, v.owner});
  return out;
}

}  // namespace hd
