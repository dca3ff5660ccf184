#include "engine/platform/audio/clip_table.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace hd {

namespace {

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
    {"mellowmere-brisklark", SoundId::LevelMusic},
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
    {"task", SoundId::Chime},
};

}  // namespace

SoundId soundForClip(std::string_view clip) {
  for (const NamedSound& e : kExact)
    if (e.name == clip) return e.sound;
  std::string lower(clip);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const NamedSound& k : kKeywords)
    if (lower.find(k.name) != std::string::npos) return k.sound;
  return SoundId::Blip;
}

bool clipIsMusic(std::string_view clip) {
  const SoundId sound = soundForClip(clip);
  return sound == SoundId::MenuMusic || sound == SoundId::LevelMusic;
}

}  // namespace hd
