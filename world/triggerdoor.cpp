#include "world/triggerdoor.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/physics/collider.hpp"

namespace {
constexpr double kCloseAfterSeconds = 5;

// The door's own audio source, if the scene gave it one, sounds as it moves.
void sound(hd::GameObject* door) {
  if (auto* source = door->getComponent<hd::AudioSource>()) source->playOneShot(source->clip);
}
}  // namespace

void triggerdoor::start() { anime = gameObject()->getComponent<hd::Animator>(); }

void triggerdoor::onTriggerEnter(hd::Collider& other) {
  if (!other.gameObject() || !other.gameObject()->compareTag("Player")) return;
  // Contacts of the first frame arrive before start.
  if (!anime) anime = gameObject()->getComponent<hd::Animator>();
  if (anime && !anime->getBool("open")) sound(gameObject());
  if (anime) anime->setBool("open", true);
  // Each entry schedules its own close; an earlier one still closes the door on time.
  invoke("animeclose", kCloseAfterSeconds);
}

void triggerdoor::animeclose() {
  if (anime && anime->getBool("open")) sound(gameObject());
  if (anime) anime->setBool("open", false);
}

void triggerdoor::reflect() {
  hd::TypeRegistry::global()
      .add<triggerdoor>("triggerdoor")
      .base<hd::Component>()
      .field("anime", &triggerdoor::anime)
      .method("animeclose", &triggerdoor::animeclose);
}
