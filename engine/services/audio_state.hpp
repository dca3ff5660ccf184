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
  bool paused = false;  // every source is paused while set
  // The player's music and effects volumes, 0..1, on top of `volume` (the desktop sets them
  // from the settings; music is what the music files play, effects every other sound).
  float musicVolume = 1.0f;
  float effectsVolume = 1.0f;
  std::vector<PlayedSound> started;  // sounds started since the front end last took them
};

}  // namespace hd
