#pragma once
// A sound generated at start: mono PCM at the mixer's rate, and whether it is made to loop.
// Pure data; the sound bank owns every one of them for the life of the audio output.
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
  LevelMusic,
  Blip,  // the soft sound of a clip name nothing else claims
};
inline constexpr std::size_t kSoundCount = 12;

struct Sound {
  SoundId id = SoundId::Blip;
  std::vector<float> samples;  // -1..1
  bool loopable = false;       // its last sample runs into its first without a click
  double seconds() const { return double(samples.size()) / kAudioSampleRate; }
};

// "Click", "MenuMusic" ..., for messages and tests.
std::string_view soundName(SoundId id);

}  // namespace hd
