/*
 * Maps a clip name to a SoundId in three tries: the whole name against kExact, then a keyword
 * search through kKeywords, then a fixed fallback. The tables are constant and no state is kept,
 * so a name gives the same sound each time. An empty name matches neither table and gets the
 * fallback.
 */
#include "engine/platform/audio/clip_table.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace hd {

namespace {

// A row of either table; name views a string literal, which lives as long as the program.
struct NamedSound {
  std::string_view name;
  SoundId sound;
};

// The clip names the scenes and prefabs use.
constexpr NamedSound kExact[] = {
    {"click", SoundId::Click},
    {"task-chime", SoundId::Chime},
    {"task-done", SoundId::TaskDone},
    {"coin", SoundId::Coin},
    {"celebration", SoundId::Fanfare},
    {"menu-music", SoundId::MenuMusic},
    {"mellowmere-brisklark", SoundId::HomeMusic},
    {"home-music", SoundId::HomeMusic},
    {"town-music", SoundId::TownMusic},
    {"dance-jazz", SoundId::DanceJazz},
    {"dance-flok", SoundId::DanceFlok},
    {"dance-hiphop", SoundId::DanceHiphop},
    {"dance-irish", SoundId::DanceIrish},
    {"footstep-wood", SoundId::FootstepWood},
    {"footstep-tile", SoundId::FootstepTile},
    {"footstep-carpet", SoundId::FootstepCarpet},
    {"footstep-grass", SoundId::FootstepGrass},
    {"footstep-concrete", SoundId::FootstepConcrete},
    {"car-engine", SoundId::CarEngine},
    {"door", SoundId::Door},
    {"sink-water", SoundId::SinkWater},
    {"oven", SoundId::Oven},
    {"doctor-room", SoundId::DoctorRoom},
    {"crowd", SoundId::Crowd},
    {"birds", SoundId::Birds},
    {"vacuum-pop", SoundId::Pop},
    {"wheel-ting", SoundId::WheelTick},
    {"car-horn", SoundId::Horn},
};

// In order: the first keyword found wins ("coin-click" is a click).
constexpr NamedSound kKeywords[] = {
    {"click", SoundId::Click},      {"button", SoundId::Click},
    {"horn", SoundId::Horn},        {"honk", SoundId::Horn},       {"coin", SoundId::Coin},
    {"cash", SoundId::Coin},        {"money", SoundId::Coin},      {"pop", SoundId::Pop},
    {"vacuum", SoundId::VacuumLoop}, {"wheel", SoundId::WheelTick}, {"tick", SoundId::WheelTick},
    {"music", SoundId::MenuMusic}, {"song", SoundId::MenuMusic},
    {"theme", SoundId::MenuMusic},  {"win", SoundId::Fanfare},     {"complete", SoundId::Fanfare},
    {"celebrat", SoundId::Fanfare}, {"fanfare", SoundId::Fanfare}, {"victory", SoundId::Fanfare},
    {"chime", SoundId::Chime},      {"bell", SoundId::Chime},      {"ding", SoundId::Chime},
    {"task", SoundId::Chime},       {"door", SoundId::Door},       {"footstep", SoundId::FootstepConcrete},
    {"engine", SoundId::CarEngine}, {"water", SoundId::SinkWater}, {"crowd", SoundId::Crowd},
    {"bird", SoundId::Birds},
};

}  // namespace

SoundId soundForClip(std::string_view clip) {
  // Whole names go first because keywords are coarser: "town-music" gets TownMusic here but would
  // get MenuMusic from the keyword "music". This match is case-sensitive, so "Town-Music" does
  // fall through to the keywords.
  for (const NamedSound& e : kExact)
    if (e.name == clip) return e.sound;
  std::string lower(clip);
  // The keywords are lower case, so the name must be too. The unsigned char parameter matters:
  // std::tolower is undefined for negative values, which a plain char outside ASCII can have.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // Table order decides, not the place in the name: "door-bell" gives Chime because "bell" stands
  // before "door" in the table. A new keyword's row therefore affects names that also contain a
  // later one.
  for (const NamedSound& k : kKeywords)
    if (lower.find(k.name) != std::string::npos) return k.sound;
  return SoundId::Blip;
}

}  // namespace hd
