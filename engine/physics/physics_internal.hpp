#pragma once
// Inside the 3D physics world: one entry per collider in the world, the Bullet objects it
// owns, and the queries the motor and the cars use. Only engine/physics includes this.
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/bounds_caching_world.hpp"

namespace hd {

class Collider;
class CharacterMotor;
class GameObject;
class Log;
class Rigidbody;
class VehicleController;

namespace physics {

// Collision groups: who makes contact pairs with whom.
enum Group : int {
  kScenery = 1 << 0,
  kBody = 1 << 1,
  kCharacter = 1 << 2,
  kTrigger = 1 << 3,
  kMovingTrigger = 1 << 4,
};

enum class Kind { Scenery, Trigger, Body, Character, Car };

struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool operator==(const Pose&) const = default;
};

// What a walker's ground test was asked: the answer stands while nothing solid changed.
struct GroundQuery {
  Vec3 feet{0.0f};
  Vec3 centre{0.0f};
  float skin = 0;
  float slopeCos = 0;
  float stepHeight = 0;
  bool operator==(const GroundQuery&) const = default;
};

struct GroundAnswer {
  GroundQuery query;
  bool onGround = false;
  std::uint64_t at = 0;  // the world's count of solid changes when it was found
  bool valid = false;
};

struct Entry {
  Collider* collider = nullptr;
  ComponentHandle handle;
  GameObject* object = nullptr;
  GameObject* root = nullptr;  // the object whose body this collider moves with, if any
  Kind kind = Kind::Scenery;
  std::uint64_t order = 0;     // entry order, for a stable event order
  std::unique_ptr<btCollisionShape> part;
  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<btConvexShape> sweepShape;  // the character's slightly slimmer capsule
  std::unique_ptr<btCollisionObject> body;
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  Pose last;             // the pose the world last put on the object or read from it
  bool simulated = false; // a dynamic body the world moves (false: follows its transform)
  // The broadphase bounds last worked out for the object, and at which pose.
  btTransform boundsPose;
  btVector3 boundsMin, boundsMax;
  bool boundsKnown = false;
  GroundAnswer ground;  // the walker's last ground test
  bool built = false;
  float mass = 1.0f;

  btRigidBody* rigid() const { return btRigidBody::upcast(body.get()); }
  int group() const;
  int mask() const;
};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // entry orders, trigger side first

Pose readPose(const GameObject& o);
btTransform toBullet(const Pose& p);
Pose fromBullet(const btTransform& t);
inline btVector3 bt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 hd3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline Entry* entryOf(const btCollisionObject* o) { return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr; }

}  // namespace physics
}  // namespace hd

#include "engine/physics/physics_world.hpp"

namespace hd {

struct OverlapProbe;

struct SweepHit {
  float fraction = 1.0f;  // 1: nothing in the way
  Vec3 normal{0.0f, 1.0f, 0.0f};
  bool hit() const { return fraction < 1.0f; }
};

struct PhysicsWorld::Impl {
  explicit Impl(Log& l);
  ~Impl();

  Log& log;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  physics::BoundsCachingWorld world{&dispatcher, &broadphase, &solver, &config};
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::vector<std::unique_ptr<physics::Entry>> entries;
  std::unordered_map<const Collider*, physics::Entry*> byCollider;
  std::uint64_t nextOrder = 1;
  std::uint32_t layerMask[32];
  std::set<std::pair<std::uint64_t, std::uint64_t>> ignored;  // collider handle keys, smaller first
  std::set<physics::PairKey> overlaps;   // trigger pairs inside each other after the last step
  std::set<physics::PairKey> touching;   // solid pairs in contact after the last step
  double accumulator = 0.0;
  bool delivering = false;
  // Counts every change that can alter what a query finds: an object built, taken out, moved,
  // made simulated or not, a layer pair or an ignored pair changed. Answers kept from an
  // earlier look stand while it is unchanged.
  std::uint64_t changes = 0;
  std::uint64_t solidChanges = 0;  // the same without the volumes, which walkers' tests pass through
  void changed(const physics::Entry& e) {
    ++changes;
    if (e.kind != physics::Kind::Trigger) ++solidChanges;
  }
  void changedAll() {
    ++changes;
    ++solidChanges;
  }
  std::set<physics::PairKey> lastFound;  // what the last look at the volumes found
  std::uint64_t overlapsFoundAt = 0;
  bool overlapsFound = false;

  physics::Entry* find(const Collider& c) const;
  physics::Entry* byOrder(std::uint64_t order) const;
  void classify(physics::Entry& e);
  void build(physics::Entry& e);
  void unbuild(physics::Entry& e);
  void setSimulated(physics::Entry& e, bool simulated);
  void syncBefore(physics::Entry& e);
  void writeBack(physics::Entry& e);
  bool pairAllowed(const physics::Entry& a, const physics::Entry& b) const;
  // Whether a query made for `self` with `mask` looks at the object behind `proxy`: its group is
  // asked for, it is not `self`, and the pair may meet (layers, ignored pairs, one body).
  bool queryAccepts(const physics::Entry& self, const btBroadphaseProxy& proxy, int mask) const;
  bool isIgnoring(const Collider& a, const Collider& b) const;

  // Character and car steps (character_motor.cpp, car_drive.cpp).
  void moveCharacter(physics::Entry& e, float dt);
  void driveCar(physics::Entry& e, float dt);
  bool carShouldSimulate(const physics::Entry& e) const;
  void buildCar(physics::Entry& e);
  SweepHit sweep(const physics::Entry& self, const btConvexShape& shape, Vec3 from, Vec3 to) const;
  bool standsOn(const physics::Entry& e, const btConvexShape& capsule, Vec3 feet, Vec3 centre, float skin,
                float slopeCos, float stepHeight) const;

  // Events after a frame's steps (physics_events.cpp).
  void updateOverlaps();
  std::set<physics::PairKey> findOverlaps();
  void probeMovers(physics::Entry& trigger, const std::vector<physics::Entry*>& movers, OverlapProbe& probe);
  void updateTouching();
  void leave(physics::Entry& e);
};

}  // namespace hd
