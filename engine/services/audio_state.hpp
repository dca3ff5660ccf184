#pragma once
// Global audio state (listener volume, the music and effects volumes under it, and pause) and
// a record of the sounds started, which the desktop mixer plays and tests read.
#include <string>
#include <vector>

namespace hd {

struct PlayedSound {
  std::string clip;
  float volume = 1.0f;
  bool oneShot = false;
  float pitch = 1.0f;
};

struct AudioState {
  float volume = 1.0f;  // the listener's global volume, 0..1
  float musicVolume = 1.0f;    // 0..1 on top of volume, for music
  float effectsVolume = 1.0f;  // 0..1 on top of volume, for every other sound
  bool paused = false;  // every source is paused while set
  std::vector<PlayedSound> started;  // sounds started since the front end last took them
};

}  // namespace hd
