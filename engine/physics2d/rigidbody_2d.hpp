#pragma once
// A 2D body: makes its object and the Collider2Ds below it one body of the 2D physics world.
// Game code sets its type and velocities; PhysicsWorld2D moves it and writes the pose back.
// Box2D turns a body about its centre of mass: a disc spun by angular velocity needs a centred
// shape (a transform turned by code turns about the object's origin whatever the shapes).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class b2Body;

namespace hd {

// Box2D makes contacts only when at least one side is Dynamic: a kinematic body never touches
// a static one (nor another kinematic one). A part turned by code that must touch fixed
// triggers is a Dynamic body with gravityScale 0.
enum class BodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
 public:
  BodyType2D bodyType = BodyType2D::Dynamic;
  float gravityScale = 1.0f;
  // Off: the body and its colliders leave the world (no contacts, no motion).
  bool simulated = true;
  float mass = 1.0f;  // spread over the colliders by area; 0 keeps Box2D's density of 1
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  bool freezeRotation = false;
  // The velocities the body starts with; read and set the live ones through the functions.
  Vec2 initialVelocity{0.0f};
  float initialAngularVelocity = 0.0f;  // degrees per second, counter-clockwise

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  // Kinematic-like targets: over the next frame's steps the body travels to this pose (touching
  // what lies between) instead of jumping there; its own velocities resume afterwards.
  void movePosition(Vec2 worldXY);
  void moveRotation(float degrees);
  // Placement in the world right now, as Box2D has it (the object's when not in the world).
  Vec2 position() const;
  float rotation() const;  // degrees

  b2Body* body() const { return body_; }

  ~Rigidbody2D() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld2D;
  b2Body* body_ = nullptr;
  bool hasMoveTarget_ = false;
  Vec2 moveTarget_{0.0f};
  bool hasRotateTarget_ = false;
  float rotateTarget_ = 0.0f;
};

}  // namespace hd
