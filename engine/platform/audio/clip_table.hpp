#pragma once
// Which generated sound a clip name plays. The game's own clip names are matched exactly;
// any other name by the first keyword it contains (case-insensitive: "click", "coin",
// "horn", "vacuum", "wheel", "tick", "music", "win", "complete", "door", "engine" ...); the rest get the soft
// blip, so a new clip in content is never silent.
#include <string_view>

#include "engine/platform/audio/sound.hpp"

namespace hd {

SoundId soundForClip(std::string_view clip);

}  // namespace hd
