#pragma once
// A 2D collision shape of a scene object: a box, circle or polygon in the object's x-y plane.
// It joins the nearest Rigidbody2D on its object or above (and is out of the world while that
// body is); without one it is a fixed shape. Its object's scale sizes it.
// A trigger reports onTriggerEnter2D/Exit2D instead of blocking; solid pairs report
// onCollisionEnter2D. PhysicsWorld2D owns the Box2D side.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class b2Fixture;

namespace hd {

class Rigidbody2D;

enum class ColliderShape2D { Box, Circle, Polygon };

class Collider2D : public Component {
 public:
  ColliderShape2D shape = ColliderShape2D::Box;
  Vec2 size{1.0f};          // box: full width and height
  float radius = 0.5f;      // circle
  std::vector<Vec2> points; // polygon: 3 to 8 corners in the object's space (their convex hull)
  Vec2 offset{0.0f};        // centre of the shape from the object's origin
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0.0f;

  // The body it belongs to; nullptr for a fixed shape (or while not in the world).
  Rigidbody2D* attachedRigidbody() const;
  // In the physics world now (enabled, active, under a simulated body if any).
  bool inWorld() const { return fixture_ != nullptr; }

  ~Collider2D() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld2D;
  b2Fixture* fixture_ = nullptr;
};

}  // namespace hd
