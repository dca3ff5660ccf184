#pragma once
// The 3D physics world over Bullet, a module of the Engine (`engine().service<PhysicsWorld>()`), stepped
// in the physics phase of every frame.
//
// Bodies come from components: a Collider without a Rigidbody on its object is fixed scenery;
// with one it is a rigid body (kinematic ones are moved only by code and hold still
// otherwise); a trigger collider is a ghost volume whose overlaps the world diffs after every
// step into trigger entry and exit for both sides. An object carrying a CharacterMotor is
// moved by the motor (a capsule that walks, climbs steps and falls), one carrying a
// VehicleController drives on ray-cast wheels.
//
// Placement: a fixed or kinematic body follows its object's transform at every step. A
// dynamic body the game moves by code (a teleport) jumps there and loses its speed; otherwise
// the world writes its pose back to the object after each step.
//
// A collider that leaves the world while it overlaps triggers (disabled, deactivated,
// destroyed) tells both sides it left. Layers: objects on two layers whose pair is switched
// off pass through each other, as do two colliders whose pair is ignored.
// Determinism: fixed steps of `fixedStep` seconds of scaled time; the rest of a frame waits.
#include "engine/core/engine_module.hpp"
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace hd {

class Collider;
class GameObject;
class Log;
struct InputState;

struct RayHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsWorld : public EngineModule {
 public:
  void stepPhysics(double dt) override { step(dt); }
  explicit PhysicsWorld(Log& log);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  double fixedStep = 1.0 / 60.0;
  int maxStepsPerFrame = 8;  // a longer frame drops the rest of its time

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // Called by the engine once per frame with the scaled frame time.
  void step(double dt);
  std::uint64_t stepCount() const { return steps_; }

  // Layers are 0..31. Every pair collides until switched off.
  void setLayerCollision(int layerA, int layerB, bool collide);
  bool layersCollide(int layerA, int layerB) const;
  // Two colliders that no longer block each other (nor start collisions); triggers still see them.
  void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool isIgnoring(const Collider& a, const Collider& b) const;

  // The nearest solid collider along the ray (triggers too when asked), passing through the
  // colliders of `ignore` and everything under it.
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers = false,
                                const GameObject* ignore = nullptr) const;
  // Every solid collider along the ray, nearest first, on the same terms.
  std::vector<RayHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers = false,
                                 const GameObject* ignore = nullptr) const;
  // Whether `other` is inside `trigger`, as the last step found.
  bool overlapping(const Collider& trigger, const Collider& other) const;

  // Called by the components.
  void addCollider(Collider& c);
  void removeCollider(Collider& c);

  // The world's insides, shared by the files of engine/physics only.
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  std::uint64_t steps_ = 0;
};

}  // namespace hd
