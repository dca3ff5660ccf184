/*
 * Measures the distance to Player each frame and compares the result with the animator's "open"
 * flag, which doubles as the memory of the door's last state.
 */
#include "world/door_open.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio_source.hpp"

namespace {
constexpr float kOpenDistance = 1.8f;
}  // namespace

void door_open::start() { anim = gameObject()->getComponent<hd::Animator>(); }

void door_open::update() {
  if (!Player) return;
  distance = glm::distance(transform().position(), Player->transform().position());
  const bool open = distance < kOpenDistance;
  if (anim && anim->getBool("open") != open)  // the door's own audio source, if it has one, sounds as it moves
    if (auto* source = gameObject()->getComponent<hd::AudioSource>()) source->playOneShot(source->clip);
  // Must stay after the comparison above: written first, the flag would already match and the door
  // would move without its sound.
  if (anim) anim->setBool("open", open);
}

void door_open::reflect() {
  hd::TypeRegistry::global()
      .add<door_open>("door_open")
      .base<hd::Component>()
      .field("Player", &door_open::Player)
      .field("anim", &door_open::anim)
      .field("distance", &door_open::distance);
}
