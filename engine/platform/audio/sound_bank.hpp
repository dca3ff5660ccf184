#pragma once
// Every generated sound, made once when the audio output opens and kept while it lives;
// mixer voices point into it.
#include <array>
#include <string_view>

#include "engine/platform/audio/sound.hpp"

namespace hd {

class SoundBank {
 public:
  SoundBank();  // synthesises everything (a few tens of milliseconds)
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  const Sound& sound(SoundId id) const { return sounds_[std::size_t(id)]; }
  // The sound a clip name plays (see clip_table.hpp).
  const Sound& forClip(std::string_view clip) const;

 private:
  std::array<Sound, kSoundCount> sounds_;
};

}  // namespace hd
