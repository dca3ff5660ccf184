/*
 * Forwards velocity and pose calls to the Box2D body while body_ is set, and falls back to the
 * stored starting velocities or the object's transform while it is null. Enabling enters the
 * component into PhysicsWorld2D; disabling or destroying takes it out. Angles are degrees here and
 * radians in Box2D.
 */
#include "engine/physics2d/rigidbody_2d.hpp"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics2d/physics_world_2d.hpp"

namespace hd {

// Normally gone with onDisable; this covers a component freed without it.
Rigidbody2D::~Rigidbody2D() {
  if (Engine::exists() && engine().hasService<PhysicsWorld2D>()) engine().service<PhysicsWorld2D>().removeBody(*this);
}

void Rigidbody2D::onEnable() { engine().service<PhysicsWorld2D>().addBody(*this); }

void Rigidbody2D::onDisable() {
  if (Engine::exists() && engine().hasService<PhysicsWorld2D>()) engine().service<PhysicsWorld2D>().removeBody(*this);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return initialVelocity;
  b2Vec2 v = body_->GetLinearVelocity();
  return Vec2(v.x, v.y);
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
  else initialVelocity = v;
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? glm::degrees(body_->GetAngularVelocity()) : initialAngularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (body_) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
  else initialAngularVelocity = degreesPerSecond;
}

// Only records the target, so position() does not change by this call, and a second call replaces
// the first.
void Rigidbody2D::movePosition(Vec2 worldXY) {
  moveTarget_ = worldXY;
  hasMoveTarget_ = true;
}

void Rigidbody2D::moveRotation(float degrees) {
  rotateTarget_ = degrees;
  hasRotateTarget_ = true;
}

Vec2 Rigidbody2D::position() const {
  if (body_) return Vec2(body_->GetPosition().x, body_->GetPosition().y);
  Vec3 p = gameObject() ? transform().position() : Vec3(0.0f);
  return Vec2(p.x, p.y);
}

float Rigidbody2D::rotation() const {
  if (body_) return glm::degrees(body_->GetAngle());
  if (!gameObject()) return 0.0f;
  // The turned x axis gives an angle within -180..180: a transform at 270 degrees reads as -90,
  // whereas the body's own angle above is not wrapped.
  Vec3 axis = transform().rotation() * Vec3(1.0f, 0.0f, 0.0f);
  return glm::degrees(std::atan2(axis.y, axis.x));
}

}  // namespace hd
