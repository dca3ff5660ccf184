#include "engine/platform/audio/sound_bank.hpp"

#include "engine/platform/audio/clip_table.hpp"
#include "engine/platform/audio/sound_synth.hpp"

namespace hd {

SoundBank::SoundBank() {
  for (std::size_t i = 0; i < kSoundCount; ++i) sounds_[i] = synth::generate(SoundId(i));
}

const Sound& SoundBank::forClip(std::string_view clip) const { return sound(soundForClip(clip)); }

}  // namespace hd
