#pragma once
// Collision volumes of scene objects. A trigger collider reports entries and exits instead
// of blocking; the physics world (or a scenario script) reports contacts to the engine.
// Enabled on an active object, a collider is in the physics world (engine/physics); its
// shape and size are read when it enters, so a change counts after a disable and enable.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace hd {

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
 public:
  ColliderShape shape = ColliderShape::Box;
  bool isTrigger = false;
  Vec3 center{0.0f};
  Vec3 size{1.0f};      // box extents; sphere and capsule use radius and height
  float radius = 0.5f;
  float height = 2.0f;

  ~Collider() override;
  void onEnable() override;
  void onDisable() override;
};

// A body moved by physics; kinematic bodies are moved only by code and hold still otherwise.
class Rigidbody : public Component {
 public:
  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1.0f;
  Vec3 velocity{0.0f};
};

}  // namespace hd
