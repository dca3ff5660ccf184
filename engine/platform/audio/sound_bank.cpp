#include "engine/platform/audio/sound_bank.hpp"

#include <future>

#include "engine/platform/audio/clip_table.hpp"
#include "engine/platform/audio/sound_files.hpp"
#include "engine/platform/audio/sound_synth.hpp"
#include "engine/platform/audio/vorbis_decoder.hpp"

namespace hd {

SoundBank::SoundBank() {
  for (std::size_t i = 0; i < kSoundCount; ++i) sounds_[i] = synth::generate(SoundId(i));
}

std::vector<std::string> SoundBank::load(const std::filesystem::path& dir) {
  // The files are decoded side by side where there are threads: the game's first frame waits.
  std::vector<std::future<DecodedAudio>> decoding;
#ifdef __EMSCRIPTEN__
  constexpr auto kPolicy = std::launch::deferred;  // the browser build has no threads
#else
  constexpr auto kPolicy = std::launch::async;
#endif
  for (const SoundFile& f : soundFiles())
    decoding.push_back(std::async(kPolicy, readVorbisFile, dir / (std::string(f.stem) + ".ogg")));
  std::vector<std::string> errors;
  std::size_t i = 0;
  for (const SoundFile& f : soundFiles()) {
    DecodedAudio d = decoding[i++].get();
    if (!d.error.empty()) errors.push_back(d.error + "; it stays silent");
    sounds_[std::size_t(f.id)].samples = std::move(d.samples);
  }
  return errors;
}

const Sound& SoundBank::forClip(std::string_view clip) const { return sound(soundForClip(clip)); }

}  // namespace hd
