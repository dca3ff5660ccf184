/*
 * Holds the one table that ties sound ids to file stems, and gives it out whole or by id. The bank
 * walks the whole table to decode the files; the synthesiser looks up single ids to set the flags
 * of sounds it cannot make.
 */
#include "engine/platform/audio/sound_files.hpp"

#include <algorithm>

namespace hd {

namespace {

// The bank's load() replaces only the samples, so the loop and music flags here reach a sound
// through generate() alone.
constexpr SoundFile kFiles[] = {
    {SoundId::MenuMusic, "music-menu", true, true},
    {SoundId::HomeMusic, "music-home", true, true},
    {SoundId::TownMusic, "music-town", true, true},
    {SoundId::DanceJazz, "music-dance-jazz", true, true},
    {SoundId::DanceFlok, "music-dance-flok", true, true},
    {SoundId::DanceHiphop, "music-dance-hiphop", true, true},
    {SoundId::DanceIrish, "music-dance-irish", true, true},
    {SoundId::FootstepWood, "footstep-wood", false, false},
    {SoundId::FootstepTile, "footstep-tile", false, false},
    {SoundId::FootstepCarpet, "footstep-carpet", false, false},
    {SoundId::FootstepGrass, "footstep-grass", false, false},
    {SoundId::FootstepConcrete, "footstep-concrete", false, false},
    {SoundId::CarEngine, "car-engine", true, false},
    {SoundId::Door, "door", false, false},
    {SoundId::SinkWater, "sink-water", true, false},
    {SoundId::Oven, "oven", true, false},
    {SoundId::DoctorRoom, "doctor-room", true, false},
    {SoundId::Crowd, "crowd", true, false},
    {SoundId::Birds, "birds", true, false},
};

}  // namespace

// The span views static storage, so it never dangles.
std::span<const SoundFile> soundFiles() { return kFiles; }

// A linear search; the array's iterators are plain pointers, so the match is returned directly.
const SoundFile* soundFile(SoundId id) {
  auto it = std::find_if(std::begin(kFiles), std::end(kFiles), [id](const SoundFile& f) { return f.id == id; });
  return it == std::end(kFiles) ? nullptr : it;
}

}  // namespace hd
