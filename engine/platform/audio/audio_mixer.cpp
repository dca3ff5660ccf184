/*
 * Keeps voices in the order they started and sums them into short mono chunks, which mix scales by
 * the master gain and writes to both stereo channels. Volume changes set only targets; the gains
 * move towards them sample by sample during mixing. apply brings in a frame's changes between mix
 * calls.
 */
#include "engine/platform/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace hd {

namespace {

constexpr float kRampStep = 1.0f / float(AudioMixer::kRampSamples);
constexpr std::size_t kChunk = 256;

// NaN is caught first because std::clamp would hand it back unchanged and it would spread into the
// sum.
float unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// Moves one step per sample and stops exactly at the target: from 1 to 0.5 takes 128 samples.
float glide(float gain, float target) {
  if (gain < target) return std::min(target, gain + kRampStep);
  if (gain > target) return std::max(target, gain - kRampStep);
  return gain;
}

float rate(float pitch) {
  return std::isnan(pitch) ? 1.0f : std::clamp(pitch, AudioMixer::kMinPitch, AudioMixer::kMaxPitch);
}

bool bound(ComponentHandle h) { return h.generation != 0; }

}  // namespace

AudioMixer::Voice* AudioMixer::find(ComponentHandle owner) {
  if (!bound(owner)) return nullptr;
  for (Voice& v : voices_)
    if (v.owner == owner) return &v;
  return nullptr;
}

void AudioMixer::start(const Sound& sound, float volume, bool loop, ComponentHandle owner, float pitch) {
  if (sound.samples.empty()) return;
  // Done before the cap check, so an owner that starts again frees its own place instead of
  // pushing out another voice.
  if (bound(owner)) std::erase_if(voices_, [&](const Voice& v) { return v.owner == owner; });
  if (voices_.size() >= maxVoices_) {
    // New voices go to the back and erasing keeps the order, so the first match is the oldest.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (oldest == voices_.end()) return;
    voices_.erase(oldest);
  }
  const float v = unit(volume);
  // The gain begins at its target, so a sound's first samples are not faded in.
  voices_.push_back(Voice{&sound, 0, v, v * (sound.music ? music_ : effects_), loop, false, owner, rate(pitch), 0});
}

void AudioMixer::stop(ComponentHandle owner) {
  if (bound(owner)) std::erase_if(voices_, [&](const Voice& v) { return v.owner == owner; });
}

void AudioMixer::refresh(ComponentHandle owner, float volume, bool held, float pitch) {
  if (Voice* v = find(owner)) {
    v->volume = unit(volume);
    v->held = held;
    v->pitch = rate(pitch);
  }
}

void AudioMixer::setMasterVolume(float volume) { master_ = unit(volume); }
void AudioMixer::setMusicVolume(float volume) { music_ = unit(volume); }
void AudioMixer::setEffectsVolume(float volume) { effects_ = unit(volume); }

void AudioMixer::apply(const MixerBatch& batch) {
  for (ComponentHandle h : batch.stops) stop(h);
  for (const MixerBatch::Start& s : batch.starts)
    if (s.sound) start(*s.sound, s.volume, s.loop, s.owner, s.pitch);
  // Refreshes come after starts so that they reach voices started by this same batch.
  for (const MixerBatch::Refresh& r : batch.refreshes) refresh(r.owner, r.volume, r.held, r.pitch);
  setMasterVolume(batch.masterVolume);
  setMusicVolume(batch.musicVolume);
  setEffectsVolume(batch.effectsVolume);
  setPaused(batch.paused);
}

void AudioMixer::mixChunk(float* acc, std::size_t frames) {
  for (Voice& v : voices_) {
    if (v.held) continue;
    const std::vector<float>& s = v.sound->samples;
    const float target = v.volume * (v.sound->music ? music_ : effects_);
    for (std::size_t i = 0; i < frames; ++i) {
      if (v.position >= s.size()) {
        if (!v.loop) break;
        // The remainder keeps the overshoot, so the loop stays in time: with 100 samples, position
        // 98 at pitch 4 goes to 102 and wraps to 2. The size is never zero because start refuses
        // empty sounds.
        v.position %= s.size();
      }
      v.gain = glide(v.gain, target);
      // Between this sample and the next (the first again for a loop, silence after the end).
      const float a = s[v.position];
      const float b = v.position + 1 < s.size() ? s[v.position + 1] : v.loop ? s[0] : 0.0f;
      acc[i] += (a + v.frac * (b - a)) * v.gain;
      v.frac += v.pitch;
      // Whole samples go to position and the rest stays in frac: 0.75 plus pitch 1.5 is 2.25, so
      // position moves by 2 and frac becomes 0.25.
      const float whole = std::floor(v.frac);
      v.position += std::size_t(whole);
      v.frac -= whole;
    }
  }
  // A looped voice may stand past its end here; it wraps when it is next mixed.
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
      // Clamped before the conversion, since loud voices together can exceed what 16 bits hold.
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
  for (const Voice& v : voices_) out.push_back(VoiceView{v.sound, v.position, v.volume, v.loop, v.held, v.owner, v.pitch});
  return out;
}

}  // namespace hd
