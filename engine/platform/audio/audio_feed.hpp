#pragma once
// Reads the engine's audio once a frame on the main thread and says what the mixer should
// change: the sounds started since the last frame (engine().audio().started, which it
// empties), the looped voices' sources re-read, the global volume and pause.
//
// A start record names its clip but not its source, so a played (not one-shot) record is
// matched to the AudioSource that has just started that clip: playing, with no more time
// into the clip than the last frame gave it. The voice then belongs to that source's handle,
// so a source that starts again replaces its own voice, and a looped voice follows its
// source: its volume and mute, held while it is paused, stopped when it stops, is disabled or
// is destroyed. A record with no such source (it stopped within the frame) plays once.
// A stop rewinds a source and a pause does not, so a source paused before any of its time
// has passed counts as stopped.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/platform/audio/mixer_batch.hpp"
#include "engine/platform/audio/sound_bank.hpp"

namespace hd {

class Engine;

class AudioFeed {
 public:
  MixerBatch collect(Engine& engine, const SoundBank& bank);
  // The mixer was emptied (device closed): nothing is tracked any more.
  void forget() { loops_.clear(); }
  // Looped sources whose voices are followed.
  const std::vector<ComponentHandle>& trackedLoops() const { return loops_; }

 private:
  std::vector<ComponentHandle> loops_;
};

}  // namespace hd
