/*
 * Plays the clip named in impact through audio, and registers playhorn1 so that it can be reached
 * by name.
 */
#include "world/playhorn.hpp"

#include "engine/core/reflection.hpp"
#include "engine/media/audio_source.hpp"

namespace {
constexpr float kHornVolumeScale = 0.7f;
}  // namespace

void playhorn::playhorn1() {
  // With no audio source set, the call does nothing.
  if (audio) audio->playOneShot(impact, kHornVolumeScale);
}

void playhorn::reflect() {
  hd::TypeRegistry::global()
      .add<playhorn>("playhorn")
      .base<hd::Component>()
      .field("impact", &playhorn::impact)
      .field("audio", &playhorn::audio)
      .method("playhorn1", &playhorn::playhorn1);
}
