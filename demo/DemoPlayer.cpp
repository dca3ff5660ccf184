/*
 * Offers its object's collider to the engine as the player's body while enabled, and hands trigger
 * contacts to the DemoController if there is one.
 */
#include "demo/DemoPlayer.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "demo/DemoController.hpp"
#include "engine/physics/collider.hpp"

namespace demo {

// The collider is looked up at each call, not stored. The lambda holds a bare object pointer,
// which onDisable() withdraws.
void DemoPlayer::onEnable() {
  hd::GameObject* self = gameObject();
  hd::engine().playerBody = [self] { return self->getComponent<hd::Collider>(); };
}

void DemoPlayer::onDisable() { hd::engine().playerBody = nullptr; }

void DemoPlayer::onTriggerEnter(hd::Collider& other) {
  if (DemoController::instance) DemoController::instance->onTriggerEnter(other);
}

void DemoPlayer::onTriggerExit(hd::Collider& other) {
  if (DemoController::instance) DemoController::instance->onTriggerExit(other);
}

void DemoPlayer::reflect() { hd::TypeRegistry::global().add<DemoPlayer>("DemoPlayer").base<hd::Component>(); }

}  // namespace demo
