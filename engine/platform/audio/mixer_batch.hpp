#pragma once
// One frame's worth of changes for the mixer, gathered on the main thread without the
// mixer's lock and then applied under it in one go.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/platform/audio/sound.hpp"

namespace hd {

struct MixerBatch {
  struct Start {
    const Sound* sound = nullptr;
    float volume = 1;
    bool loop = false;
    ComponentHandle owner;  // the AudioSource that played it; generation 0 for a one-shot
    float pitch = 1;
  };
  struct Refresh {
    ComponentHandle owner;
    float volume = 1;
    bool held = false;  // the source is paused: its voice holds its place
    float pitch = 1;
  };
  // Applied in this order: stops, then starts, then refreshes.
  std::vector<ComponentHandle> stops;
  std::vector<Start> starts;
  std::vector<Refresh> refreshes;
  float masterVolume = 1;
  float musicVolume = 1;
  float effectsVolume = 1;
  bool paused = false;
};

}  // namespace hd
