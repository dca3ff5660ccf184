#pragma once
// The walking character's motor: moves its object's capsule (the object's Collider) from the
// walking controls, with gravity, slopes up to `maxSlope` and steps up to `stepHeight`. The
// stick is read relative to the main camera's heading (x to its right, y ahead); the motor
// only listens while `controls` (the on-screen walking controls) is on screen, or always
// when no controls are set. A kinematic Rigidbody on the object freezes it in place.
// The physics world calls `move` at every fixed step; the object's position is its feet.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace hd {

class GameObject;
class PhysicsWorld;

class CharacterMotor : public Component {
 public:
  GameObject* controls = nullptr;
  float speed = 4.0f;       // metres per second at full stick
  float turnSpeed = 720.0f; // degrees per second towards the walking direction
  float stepHeight = 0.45f;
  float maxSlope = 50.0f;   // degrees
  float gravity = 20.0f;

  bool grounded() const { return grounded_; }
  float verticalSpeed() const { return verticalSpeed_; }
  // The world direction the stick asks for now (zero when not listening).
  Vec3 wishDirection() const;

 private:
  friend class PhysicsWorld;
  bool grounded_ = false;
  float verticalSpeed_ = 0.0f;
};

}  // namespace hd
