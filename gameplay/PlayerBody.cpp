#include "gameplay/PlayerBody.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/physics/collider.hpp"
#include "gameplay/PlayerHandler.hpp"

namespace {
// Only trigger volumes drive tasks; a bump into a wall is not an entry.
bool isVolume(hd::Collider& c) { return c.isTrigger; }
}  // namespace

// A parked car standing in a marker is not the player arriving: only the body the player
// moves now (the mother, or the car she drives) speaks for her.
bool PlayerBody::speaksForThePlayer() const {
  const auto& current = hd::engine().playerBody;
  return !current || current() == gameObject()->getComponent<hd::Collider>();
}

void PlayerBody::onTriggerEnter(hd::Collider& other) {
  if (PlayerHandler::Instance && isVolume(other) && speaksForThePlayer())
    PlayerHandler::Instance->OnBodyTriggerEnter(other);
}

void PlayerBody::onTriggerExit(hd::Collider& other) {
  if (PlayerHandler::Instance && isVolume(other) && speaksForThePlayer())
    PlayerHandler::Instance->OnBodyTriggerExit(other);
}

void PlayerBody::reflect() { hd::TypeRegistry::global().add<PlayerBody>("PlayerBody").base<hd::Component>(); }
