#include "world/CheckPoint.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/physics/collider.hpp"

void CheckPoint::onTriggerEnter(hd::Collider& other) {
  if (!other.gameObject() || !other.gameObject()->compareTag("Player")) return;
  if (Coins) Coins->play();
  // Every entry schedules its own call, so a quick second entry plays and schedules again.
  invoke("offcheckpoint", 0.5);
}

void CheckPoint::offcheckpoint() { gameObject()->setActive(false); }

void CheckPoint::reflect() {
  hd::TypeRegistry::global()
      .add<CheckPoint>("CheckPoint")
      .base<hd::Component>()
      .field("Coins", &CheckPoint::Coins)
      .method("offcheckpoint", &CheckPoint::offcheckpoint);
}
