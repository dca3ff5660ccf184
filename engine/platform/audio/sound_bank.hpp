#pragma once
// Every sound, made once when the audio output opens and kept while it lives; mixer voices
// point into it. The synthesised ones are made at construction; those read from files are
// silent until load() reads them.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/audio/sound.hpp"

namespace hd {

class SoundBank {
 public:
  SoundBank();  // synthesises what is synthesised (a few milliseconds)
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Reads every sound file from `dir`; a file that cannot be read stays silent and gives one
  // message naming it. Returns the messages.
  std::vector<std::string> load(const std::filesystem::path& dir);

  const Sound& sound(SoundId id) const { return sounds_[std::size_t(id)]; }
  // The sound a clip name plays (see clip_table.hpp).
  const Sound& forClip(std::string_view clip) const;

 private:
  std::array<Sound, kSoundCount> sounds_;
};

}  // namespace hd
