#pragma once
// The sounds read from Ogg Vorbis files in the content's sounds folder (tools/audio/ writes
// them): which file each is, whether it loops and whether it is music.
#include <span>
#include <string_view>

#include "engine/platform/audio/sound.hpp"

namespace hd {

struct SoundFile {
  SoundId id;
  std::string_view stem;  // "music-menu" is content/sounds/music-menu.ogg
  bool loop;
  bool music;
};

std::span<const SoundFile> soundFiles();
// nullptr for a synthesised sound.
const SoundFile* soundFile(SoundId id);

}  // namespace hd
