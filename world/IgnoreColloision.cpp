/*
 * Answers a collision by asking the physics world to ignore that pair of colliders, provided the
 * other object is on the pass-through layer and this object has a collider of its own.
 */
#include "world/IgnoreColloision.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"

void IgnoreColloision::onCollisionEnter(hd::Collider& other) {
  if (!other.gameObject() || other.gameObject()->layer != kPassThroughLayer) return;
  auto* own = gameObject()->getComponent<hd::Collider>();
  if (own && own != &other) hd::engine().service<hd::PhysicsWorld>().ignoreCollision(other, *own);
}

void IgnoreColloision::reflect() {
  hd::TypeRegistry::global().add<IgnoreColloision>("IgnoreColloision").base<hd::Component>();
}
