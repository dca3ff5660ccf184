#include "engine/platform/audio/sound_bank.hpp"

#include "engine/platform/audio/clip_table.hpp"
#include "engine/platform/audio/sound_files.hpp"
#include "engine/platform/audio/sound_synth.hpp"
#include "engine/platform/audio/vorbis_decoder.hpp"

namespace hd {

SoundBank::SoundBank() {
  for (std::size_t i = 0; i < kSoundCount; ++i) sounds_[i] = synth::generate(SoundId(i));
}

std::vector<std::string> SoundBank::load(const std::filesystem::path& dir) {
  std::vector<std::string> errors;
  for (const SoundFile& f : soundFiles()) {
    DecodedAudio d = readVorbisFile(dir / (std::string(f.stem) + ".ogg"));
    if (!d.error.empty()) errors.push_back(d.error + "; it stays silent");
    sounds_[std::size_t(f.id)].samples = std::move(d.samples);
  }
  return errors;
}

const Sound& SoundBank::forClip(std::string_view clip) const { return sound(soundForClip(clip)); }

}  // namespace hd
