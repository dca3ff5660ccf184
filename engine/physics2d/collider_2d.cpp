/*
 * Registers a Collider2D with PhysicsWorld2D when enabled and withdraws it when disabled or freed;
 * the fixture itself is made later, by the world.
 */
#include "engine/physics2d/collider_2d.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics2d/physics_world_2d.hpp"
#include "engine/physics2d/rigidbody_2d.hpp"

namespace hd {

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject() ? gameObject()->getComponentInParent<Rigidbody2D>() : nullptr;
}

// Normally gone with onDisable; this covers a component freed without it.
Collider2D::~Collider2D() {
  if (Engine::exists() && engine().hasService<PhysicsWorld2D>()) engine().service<PhysicsWorld2D>().removeCollider(*this);
}

void Collider2D::onEnable() { engine().service<PhysicsWorld2D>().addCollider(*this); }

void Collider2D::onDisable() {
  // At shutdown the engine or the world may go first, so both are checked before the call.
  if (Engine::exists() && engine().hasService<PhysicsWorld2D>()) engine().service<PhysicsWorld2D>().removeCollider(*this);
}

}  // namespace hd
