/*
 * Keeps a collider registered with the physics world while it is enabled.
 */
#include "engine/physics/collider.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/physics_world.hpp"

namespace hd {

// During shutdown the engine or the physics service may already be gone, so both are checked
// first.
Collider::~Collider() {
  if (Engine::exists() && engine().hasService<PhysicsWorld>()) engine().service<PhysicsWorld>().removeCollider(*this);
}

void Collider::onEnable() { engine().service<PhysicsWorld>().addCollider(*this); }

void Collider::onDisable() {
  if (Engine::exists() && engine().hasService<PhysicsWorld>()) engine().service<PhysicsWorld>().removeCollider(*this);
}

}  // namespace hd
