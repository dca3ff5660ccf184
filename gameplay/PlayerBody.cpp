#include "gameplay/PlayerBody.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/physics/collider.hpp"
#include "gameplay/PlayerHandler.hpp"

namespace {
// Only trigger volumes drive tasks; a bump into a wall is not an entry.
bool isVolume(hd::Collider& c) { return c.isTrigger; }
}  // namespace

void PlayerBody::onTriggerEnter(hd::Collider& other) {
  if (PlayerHandler::Instance && isVolume(other)) PlayerHandler::Instance->OnBodyTriggerEnter(other);
}

void PlayerBody::onTriggerExit(hd::Collider& other) {
  if (PlayerHandler::Instance && isVolume(other)) PlayerHandler::Instance->OnBodyTriggerExit(other);
}

void PlayerBody::reflect() { hd::TypeRegistry::global().add<PlayerBody>("PlayerBody").base<hd::Component>(); }
