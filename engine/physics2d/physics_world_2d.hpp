#pragma once
// The 2D physics world over Box2D, a module of the Engine (`engine().service<PhysicsWorld2D>()`), stepped
// in the physics phase of every frame. Rigidbody2D and Collider2D enter and leave it as they are
// enabled and disabled; contacts reach the behaviours of both objects after each fixed step.
//
// Placement: a body follows its object's transform (x, y, rotation about z). A transform moved
// by code since the last step is a target the body travels to over the frame's steps, touching
// what lies between (a static body jumps there); a dynamic or kinematic body the world moves
// writes its pose back after each step. A turn of more than half a circle in one frame is taken
// the shorter way round.
// Contacts need a dynamic body on at least one side (Box2D makes none between a kinematic and a
// static body, nor between two non-dynamic ones). A collider that leaves the world while it
// touches others (disabled, deactivated, destroyed) tells the partners it left; its own object
// is told nothing more, and an object destroyed this frame starts no new contacts. A body
// switched to not simulated tells both sides. Changing a collider's shape or its place on its
// body, or a body's type, counts as leaving and entering again. Trigger pairs tell the trigger's
// side first.
// Determinism: time goes in fixed steps of `fixedStep` seconds of scaled time (the remainder
// waits for the next frame), objects in the order they entered the world.
#include "engine/core/engine_module.hpp"
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class b2World;
class b2Body;

namespace hd {

class Collider2D;
class Rigidbody2D;
class Log;

class PhysicsWorld2D : public EngineModule {
 public:
  void stepPhysics(double dt) override { step(dt); }
  explicit PhysicsWorld2D(Log& log);
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  double fixedStep = 1.0 / 60.0;
  int maxStepsPerFrame = 8;  // a longer frame drops the rest of its time (no catching up)
  int velocityIterations = 8;
  int positionIterations = 3;
  Vec2 gravity() const;
  void setGravity(Vec2 g);

  // Called by the engine once per frame with the scaled frame time.
  void step(double dt);
  std::uint64_t stepCount() const { return steps_; }

  // Whether the two colliders touch now, as the contacts delivered so far say.
  bool touching(const Collider2D& a, const Collider2D& b) const;
  // Scripted contacts (scenario `contact`/`part`): told to both sides as the world would, without
  // changing what the world itself knows about the pair.
  void reportTriggerEnter(Collider2D& trigger, Collider2D& other);
  void reportTriggerExit(Collider2D& trigger, Collider2D& other);

  // Called by the components.
  void addBody(Rigidbody2D& rb);
  void removeBody(Rigidbody2D& rb);
  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  b2World& box2d() { return *world_; }

 private:
  struct BodyEntry;
  struct ColliderEntry;
  struct Listener;
  // What Box2D reported during a step, by handle: a handler may end either side meanwhile.
  struct Event {
    ComponentHandle a, b;
    bool begin = true;
    bool trigger = false;
  };
  struct Touch {
    ComponentHandle a, b;
    bool trigger = false;
  };
  enum class NoticeKind { TriggerEnter, TriggerExit, CollisionEnter };
  // One hook call owed to the components of `self`'s object, about `other`.
  struct Notice {
    ComponentHandle self, other;
    NoticeKind kind;
  };

  void reconcile();
  void pushPlacements(int stepsLeft);
  void writeBack();
  void deliver();
  void flush();
  void detachCollider(ColliderEntry& e, bool partnersOnly);
  void destroyBody(BodyEntry& e, bool partnersOnly);
  BodyEntry* entryOf(const Rigidbody2D& rb);
  ColliderEntry* entryOf(const Collider2D& c);

  Log& log_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  std::vector<Event> events_;
  std::vector<Touch> touching_;
  std::vector<Notice> notices_;
  double accumulator_ = 0.0;
  std::uint64_t steps_ = 0;
  bool muted_ = false;     // Box2D's own end-of-contact calls while we take fixtures out
  bool flushing_ = false;
};

}  // namespace hd
