#pragma once
// A sound the bank holds: mono PCM at the mixer's rate, whether it is made to loop and
// whether it is music (the music volume scales it; the effects volume scales the rest).
// Generated at start or decoded from content/sounds/; pure data, owned by the sound bank
// for the life of the audio output.
#include <cstddef>
#include <string_view>
#include <vector>

namespace hd {

inline constexpr int kAudioSampleRate = 48000;

enum class SoundId {
  Click,
  Chime,
  TaskDone,
  Coin,
  WheelTick,
  Horn,
  Fanfare,
  Pop,
  VacuumLoop,
  MenuMusic,
  HomeMusic,
  Blip,  // the soft sound of a clip name nothing else claims
  // Decoded from content/sounds/ (sound_files.cpp names each file).
  TownMusic,
  DanceJazz,
  DanceFlok,
  DanceHiphop,
  DanceIrish,
  FootstepWood,
  FootstepTile,
  FootstepCarpet,
  FootstepGrass,
  FootstepConcrete,
  CarEngine,
  Door,
  SinkWater,
  Oven,
  DoctorRoom,
  Crowd,
  Birds,
};
inline constexpr std::size_t kSoundCount = std::size_t(SoundId::Birds) + 1;

struct Sound {
  SoundId id = SoundId::Blip;
  std::vector<float> samples;  // -1..1
  bool loopable = false;       // its last sample runs into its first without a click
  bool music = false;
  double seconds() const { return double(samples.size()) / kAudioSampleRate; }
};

// "Click", "MenuMusic" ..., for messages and tests.
std::string_view soundName(SoundId id);

}  // namespace hd
