#include "engine/platform/audio/sound.hpp"

namespace hd {

std::string_view soundName(SoundId id) {
  switch (id) {
    case SoundId::Click: return "Click";
    case SoundId::Chime: return "Chime";
    case SoundId::TaskDone: return "TaskDone";
    case SoundId::Coin: return "Coin";
    case SoundId::WheelTick: return "WheelTick";
    case SoundId::Horn: return "Horn";
    case SoundId::Fanfare: return "Fanfare";
    case SoundId::Pop: return "Pop";
    case SoundId::VacuumLoop: return "VacuumLoop";
    case SoundId::MenuMusic: return "MenuMusic";
    case SoundId::LevelMusic: return "LevelMusic";
    case SoundId::Blip: return "Blip";
  }
  return "Blip";
}

}  // namespace hd
