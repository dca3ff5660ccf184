/*
 * Gives each sound id a fixed printable name through one switch over the enum. Nothing is built or
 * stored: the returned views point at string literals, so they stay valid for the whole run and
 * may be kept.
 */
#include "engine/platform/audio/sound.hpp"

namespace hd {

// The switch has no default label, so a compiler that checks enum switches can point out an id
// added without a name.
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
    case SoundId::HomeMusic: return "HomeMusic";
    case SoundId::Blip: return "Blip";
    case SoundId::TownMusic: return "TownMusic";
    case SoundId::DanceJazz: return "DanceJazz";
    case SoundId::DanceFlok: return "DanceFlok";
    case SoundId::DanceHiphop: return "DanceHiphop";
    case SoundId::DanceIrish: return "DanceIrish";
    case SoundId::FootstepWood: return "FootstepWood";
    case SoundId::FootstepTile: return "FootstepTile";
    case SoundId::FootstepCarpet: return "FootstepCarpet";
    case SoundId::FootstepGrass: return "FootstepGrass";
    case SoundId::FootstepConcrete: return "FootstepConcrete";
    case SoundId::CarEngine: return "CarEngine";
    case SoundId::Door: return "Door";
    case SoundId::SinkWater: return "SinkWater";
    case SoundId::Oven: return "Oven";
    case SoundId::DoctorRoom: return "DoctorRoom";
    case SoundId::Crowd: return "Crowd";
    case SoundId::Birds: return "Birds";
  }
  // Reached only by a value outside the listed ids, such as an integer cast to SoundId.
  return "Blip";
}

}  // namespace hd
