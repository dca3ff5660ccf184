/*
 * Keeps one Bullet object per collider in step with the scene and answers ray and overlap
 * questions. A collider is only listed when added; its shapes and body are made at the start of
 * the next frame that has a step to run. Each fixed step then copies transforms changed by code
 * into Bullet, moves characters and cars, lets Bullet simulate, and writes the simulated poses
 * back. Events are told once, after the frame's last step. Entries stay sorted by their order
 * number, and every change that could alter a query's answer must be counted through changed or
 * changedAll.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time_state.hpp"
#include "engine/physics/character_motor.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_internal.hpp"
#include "engine/services/log.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

namespace hd {

using physics::Entry;
using physics::Kind;

namespace {

// Slot in the upper 32 bits, generation in the lower: slot 3, generation 2 gives 0x300000002. A
// later collider at the same address does not inherit an ignored pair as long as its slot or
// generation differs.
std::uint64_t handleKey(const Collider& c) {
  const ComponentHandle h = c.handle();
  return (std::uint64_t(h.slot) << 32) | h.generation;
}

// Smaller key first, so (a, b) and (b, a) are one pair. The return type must hold values: minmax
// yields references to the two temporaries, which die at the end of this statement.
std::pair<std::uint64_t, std::uint64_t> ignoreKey(const Collider& a, const Collider& b) {
  return std::minmax(handleKey(a), handleKey(b));
}

// Pairs for the broadphase: groups and masks first, then layers and ignored pairs.
struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const PhysicsWorld::Impl& w) : world(w) {}
  const PhysicsWorld::Impl& world;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    // Both sides must ask for each other. Two pieces of scenery fail, since scenery's mask holds
    // only kBody, while scenery and a body pass.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    const Entry* ea = physics::entryOf(static_cast<btCollisionObject*>(a->m_clientObject));
    const Entry* eb = physics::entryOf(static_cast<btCollisionObject*>(b->m_clientObject));
    return !ea || !eb || world.pairAllowed(*ea, *eb);
  }
};

// The nearest object up the chain (itself included) that moves as one body.
GameObject* movingRoot(GameObject* o) {
  // The nearest one wins, so a Rigidbody below a car is a root of its own and not a part of the
  // car.
  for (; o; o = o->parent())
    if (o->getComponent<Rigidbody>() || o->getComponent<CharacterMotor>() || o->getComponent<VehicleController>()) return o;
  return nullptr;
}

// A mirrored object has a negative scale, which would turn into negative shape sizes.
Vec3 absScale(const GameObject& o) { return glm::abs(o.transform().lossyScale()); }

}  // namespace

namespace physics {

Pose readPose(const GameObject& o) { return Pose{o.transform().position(), o.transform().rotation()}; }

// Bullet's quaternion takes w last, while Quat takes it first; fromBullet reorders it the other
// way. Scale is not part of a pose, as build works it into the shape.
btTransform toBullet(const Pose& p) {
  return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w), bt(p.position));
}

Pose fromBullet(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return Pose{hd3(t.getOrigin()), Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z()))};
}

int Entry::group() const {
  switch (kind) {
    case Kind::Scenery: return kScenery;
    // A carried volume has both bits, so it is found by a query for kTrigger as well as by one for
    // kMovingTrigger.
    case Kind::Trigger: return root ? (kTrigger | kMovingTrigger) : kTrigger;
    case Kind::Character: return kCharacter;
    default: return kBody;
  }
}

int Entry::mask() const {
  switch (kind) {
    case Kind::Scenery: return kBody;
    case Kind::Trigger: return 0;  // overlaps are asked for after each step, not kept as pairs
    // With scenery's mask also limited to kBody, a character makes no pairs with scenery or other
    // characters.
    case Kind::Character: return kBody;
    default: return kScenery | kBody | kCharacter;
  }
}

}  // namespace physics

// All layers meet at first. The filter is installed before any body exists, so no pair gets in
// unasked; the world keeps only a pointer to it, and Impl owns it.
PhysicsWorld::Impl::Impl(Log& l) : log(l) {
  std::fill(std::begin(layerMask), std::end(layerMask), 0xffffffffu);
  filter = std::make_unique<PairFilter>(*this);
  world.getPairCache()->setOverlapFilterCallback(filter.get());
  world.setGravity(btVector3(0, -9.81f, 0));
}

// Entries are destroyed before the world, being declared after it. Without this loop the world's
// destructor would still hold pointers to freed bodies.
PhysicsWorld::Impl::~Impl() {
  for (auto& e : entries) unbuild(*e);
}

Entry* PhysicsWorld::Impl::find(const Collider& c) const {
  auto it = byCollider.find(&c);
  return it == byCollider.end() ? nullptr : it->second;
}

// Binary search, valid because addCollider appends rising numbers and removal keeps the sequence.
// Null means the collider has left, which event delivery relies on.
Entry* PhysicsWorld::Impl::byOrder(std::uint64_t order) const {
  auto it = std::lower_bound(entries.begin(), entries.end(), order,
                             [](const std::unique_ptr<Entry>& e, std::uint64_t o) { return e->order < o; });
  return it != entries.end() && (*it)->order == order ? it->get() : nullptr;
}

bool PhysicsWorld::Impl::isIgnoring(const Collider& a, const Collider& b) const {
  return ignored.count(ignoreKey(a, b)) > 0;
}

bool PhysicsWorld::Impl::pairAllowed(const Entry& a, const Entry& b) const {
  if (a.root && a.root == b.root) return false;  // parts of one body
  const int la = std::clamp(a.object->layer, 0, 31), lb = std::clamp(b.object->layer, 0, 31);
  // One direction is enough, because setLayerCollision writes both.
  if (!(layerMask[la] & (1u << lb))) return false;
  return !isIgnoring(*a.collider, *b.collider);
}

// Only the group of the object found is tested, since volumes have an empty mask. Unlike the pair
// filter, an object without an entry is refused.
bool PhysicsWorld::Impl::queryAccepts(const Entry& self, const btBroadphaseProxy& proxy, int mask) const {
  if (!(proxy.m_collisionFilterGroup & mask)) return false;
  const Entry* other = physics::entryOf(static_cast<const btCollisionObject*>(proxy.m_clientObject));
  return other && other != &self && pairAllowed(self, *other);
}

// The order of tests matters: a trigger stays a trigger even on a moving body, and a part is
// settled before the object's own components are looked at. A motor with a box or sphere ends as a
// plain Body, and so does a vehicle controller without a Rigidbody.
void PhysicsWorld::Impl::classify(Entry& e) {
  e.root = movingRoot(e.object);
  if (e.collider->isTrigger) e.kind = Kind::Trigger;
  else if (e.root != e.object) e.kind = e.root ? Kind::Body : Kind::Scenery;  // a solid part follows its body
  else if (e.object->getComponent<CharacterMotor>() && e.collider->shape == ColliderShape::Capsule) e.kind = Kind::Character;
  else if (e.object->getComponent<VehicleController>() && e.object->getComponent<Rigidbody>()) e.kind = Kind::Car;
  else e.kind = Kind::Body;
}

void PhysicsWorld::Impl::build(Entry& e) {
  // Must come first: the choice of Bullet object, group and mask below all depend on kind and
  // root.
  classify(e);
  const Collider& c = *e.collider;
  const Vec3 s = absScale(*e.object);
  const float radial = std::max(s.x, s.z);
  switch (c.shape) {
    case ColliderShape::Box: e.part = std::make_unique<btBoxShape>(physics::bt(glm::max(c.size * s * 0.5f, Vec3(0.005f)))); break;
    case ColliderShape::Sphere: e.part = std::make_unique<btSphereShape>(std::max(c.radius * std::max(radial, s.y), 0.005f)); break;
    case ColliderShape::Capsule: {
      const float r = std::max(c.radius * radial, 0.005f);
      // Height counts the round caps, but Bullet wants the straight part only: height 1.8 with
      // radius 0.4 gives 1.0.
      e.part = std::make_unique<btCapsuleShape>(r, std::max(c.height * s.y - 2 * r, 0.0f));
      break;
    }
  }
  e.shape = std::make_unique<btCompoundShape>(false, 1);
  // The compound is there to carry the collider's centre offset, so the body's own origin stays at
  // the object's position and poses copy across unchanged.
  e.shape->addChildShape(btTransform(btQuaternion::getIdentity(), physics::bt(c.center * s)), e.part.get());
  e.last = physics::readPose(*e.object);
  // Bounds kept from an earlier look belong to another shape.
  e.boundsKnown = false;
  const btTransform pose = physics::toBullet(e.last);

  if (e.kind == Kind::Body || e.kind == Kind::Car || e.kind == Kind::Scenery) {
    // Scenery is a fixed rigid body too: wheels can only stand on rigid bodies.
    const auto* rb = e.object->getComponent<Rigidbody>();
    e.mass = rb ? std::max(rb->mass, 0.01f) : 1.0f;
    // Everything starts with mass 0; setSimulated gives the real mass to those that should move.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.shape.get());
    info.m_startWorldTransform = pose;
    e.body = std::make_unique<btRigidBody>(info);
  } else {
    e.body = std::make_unique<btCollisionObject>();
    e.body->setCollisionShape(e.shape.get());
    e.body->setWorldTransform(pose);
  }
  // Must be set before the object is added: the pair filter finds the entry through it and lets a
  // pair pass when there is none.
  e.body->setUserPointer(&e);
  if (e.kind == Kind::Trigger) e.body->setCollisionFlags(e.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (e.kind == Kind::Character) {
    e.body->setCollisionFlags(e.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    const auto* capsule = dynamic_cast<btCapsuleShape*>(e.part.get());
    const float r = capsule ? capsule->getRadius() : 0.4f;
    const float half = capsule ? capsule->getHalfHeight() : 0.5f;
    e.sweepShape = std::make_unique<btCapsuleShape>(r * 0.9f, half * 2);  // same height: the bottom lifts by r/10
  }
  e.body->setActivationState(DISABLE_DEACTIVATION);
  if (auto* rigid = e.rigid()) {
    world.addRigidBody(rigid, e.group(), e.mask());
    if (e.kind == Kind::Car) buildCar(e);
    setSimulated(e, e.kind == Kind::Car ? carShouldSimulate(e) : !(e.object->getComponent<Rigidbody>() &&
                                                                     e.object->getComponent<Rigidbody>()->isKinematic) &&
                                                                     e.root == e.object);
  } else {
    world.addCollisionObject(e.body.get(), e.group(), e.mask());
  }
  e.built = true;
  changed(e);
}

// Users go before what they use: the action and body leave the world, then vehicle, body, compound
// and child shape are freed. An entry removed before its first step has nothing to undo.
void PhysicsWorld::Impl::unbuild(Entry& e) {
  if (!e.built) return;
  if (e.vehicle) world.removeAction(e.vehicle.get());
  if (auto* rigid = e.rigid()) world.removeRigidBody(rigid);
  else world.removeCollisionObject(e.body.get());
  e.vehicle.reset();
  e.raycaster.reset();
  e.body.reset();
  e.shape.reset();
  e.part.reset();
  e.sweepShape.reset();
  e.built = false;
  changed(e);
}

void PhysicsWorld::Impl::setSimulated(Entry& e, bool simulated) {
  btRigidBody* rigid = e.rigid();
  // A body fresh from build has mass 0 and is not simulated, so asking for it to stay still ends
  // here.
  if (!rigid || (e.simulated == simulated && rigid->getInvMass() == (simulated ? 1.0f / e.mass : 0.0f))) return;
  // Mass and flags change while the body is out of the world, because Bullet decides on adding
  // whether it is a moving body that gets gravity.
  world.removeRigidBody(rigid);
  changed(e);
  if (simulated) {
    btVector3 inertia(0, 0, 0);
    e.shape->calculateLocalInertia(e.mass, inertia);
    rigid->setMassProps(e.mass, inertia);
    rigid->setCollisionFlags(rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    rigid->setMassProps(0, btVector3(0, 0, 0));
    rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  rigid->updateInertiaTensor();
  rigid->setLinearVelocity(btVector3(0, 0, 0));
  rigid->setAngularVelocity(btVector3(0, 0, 0));
  rigid->clearForces();
  world.addRigidBody(rigid, e.group(), e.mask());
  rigid->setActivationState(DISABLE_DEACTIVATION);
  const auto* rb = e.object->getComponent<Rigidbody>();
  // Has to follow addRigidBody, which gives a moving body the world's gravity.
  if (simulated && rb && !rb->useGravity) rigid->setGravity(btVector3(0, 0, 0));
  if (e.vehicle) {
    if (simulated) world.addAction(e.vehicle.get());
    else world.removeAction(e.vehicle.get());
  }
  e.simulated = simulated;
}

// Before a step: bodies that follow their transform go where code put them; a simulated body
// moved by code since the last step jumps there and stops.
void PhysicsWorld::Impl::syncBefore(Entry& e) {
  if (e.kind == Kind::Body || e.kind == Kind::Car || e.kind == Kind::Scenery) {
    // Scenery is a fixed rigid body too: wheels can only stand on rigid bodies.
    const auto* rb = e.root ? e.root->getComponent<Rigidbody>() : nullptr;
    // Asked anew before each step, so switching isKinematic while running takes effect on the next
    // one. A part whose root is another object is never simulated itself.
    const bool wantSim = e.kind == Kind::Car ? carShouldSimulate(e) : (e.root == e.object && !(rb && rb->isKinematic));
    setSimulated(e, wantSim);
  }
  const physics::Pose now = physics::readPose(*e.object);
  // Exact comparison works because writeBack stores the pose as read back from the transform, so
  // Bullet's own motion is not taken for a move by code.
  if (now == e.last) return;
  e.last = now;
  changed(e);
  if (e.kind == Kind::Character)
    if (auto* motor = e.object->getComponent<CharacterMotor>()) motor->verticalSpeed_ = 0;  // put down anew
  const btTransform t = physics::toBullet(now);
  e.body->setWorldTransform(t);
  // Set along with the world transform, so that Bullet does not take the jump for motion between
  // two poses.
  e.body->setInterpolationWorldTransform(t);
  if (auto* rigid = e.rigid()) {
    if (rigid->getMotionState()) rigid->getMotionState()->setWorldTransform(t);
    if (e.simulated) {
      rigid->setLinearVelocity(btVector3(0, 0, 0));
      rigid->setAngularVelocity(btVector3(0, 0, 0));
      rigid->clearForces();
      if (e.vehicle) e.vehicle->resetSuspension();
    }
  }
  // After the last step no further simulation refreshes the bounds, yet the overlap search reads
  // them.
  world.updateSingleAabb(e.body.get());
}

void PhysicsWorld::Impl::writeBack(Entry& e) {
  if (!e.simulated) return;
  const physics::Pose p = physics::fromBullet(e.body->getWorldTransform());
  e.object->transform().setPosition(p.position);
  e.object->transform().setRotation(p.rotation);
  // Read back instead of keeping p: passing through the transform may round the numbers, and the
  // next syncBefore would then see a move and stop the body.
  const physics::Pose now = physics::readPose(*e.object);
  if (now != e.last) changed(e);
  e.last = now;
}

PhysicsWorld::PhysicsWorld(Log& log) : impl_(std::make_unique<Impl>(log)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return physics::hd3(impl_->world.getGravity()); }
void PhysicsWorld::setGravity(Vec3 g) { impl_->world.setGravity(physics::bt(g)); }

void PhysicsWorld::step(double dt) {
  Impl& w = *impl_;
  w.accumulator += dt;
  int steps = 0;
  // With a fixedStep of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The epsilon
  // keeps rounding from delaying a step that is due.
  while (w.accumulator + kTimeEpsilon >= fixedStep && steps < maxStepsPerFrame) {
    w.accumulator -= fixedStep;
    ++steps;
  }
  // At the cap, at most one step of backlog is kept and the rest of the time is dropped, so one
  // slow frame does not burden the following ones.
  if (steps == maxStepsPerFrame) w.accumulator = std::min(w.accumulator, fixedStep);
  if (steps == 0) return;
  // Building waits until here, so fields and components set after addCollider still count. Until
  // then, rays do not find the collider.
  for (auto& e : w.entries)
    if (!e->built) w.build(*e);
  const float h = float(fixedStep);
  for (int i = 0; i < steps; ++i) {
    for (auto& e : w.entries) w.syncBefore(*e);
    for (auto& e : w.entries) {
      if (e->kind == Kind::Character) w.moveCharacter(*e, h);
      else if (e->kind == Kind::Car && e->simulated) w.driveCar(*e, h);
    }
    // Zero substeps makes Bullet run exactly one step of h, without an accumulator of its own
    // beside ours.
    w.world.stepSimulation(h, 0, h);
    for (auto& e : w.entries) w.writeBack(*e);
    ++steps_;
  }
  // Triggers and parts follow where their bodies ended up before overlaps are read.
  for (auto& e : w.entries)
    if (!e->simulated) w.syncBefore(*e);
  // Handlers run from here on, after the loops over entries, because they may remove colliders and
  // so change that vector. A volume entered and left within one frame's steps is not told.
  w.updateOverlaps();
  w.updateTouching();
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  a = std::clamp(a, 0, 31);
  b = std::clamp(b, 0, 31);
  auto set = [&](int x, int y) {
    if (collide) impl_->layerMask[x] |= 1u << y;
    else impl_->layerMask[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Kept overlap and ground answers were found under the old layer rules.
  impl_->changedAll();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  return impl_->layerMask[std::clamp(a, 0, 31)] & (1u << std::clamp(b, 0, 31));
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  Impl& w = *impl_;
  if (ignore) w.ignored.insert(ignoreKey(a, b));
  else w.ignored.erase(ignoreKey(a, b));
  w.changedAll();
  Entry* ea = w.find(a);
  Entry* eb = w.find(b);
  // Only built entries have broadphase handles. When the pair is allowed again, there is nothing
  // to take out.
  if (!ignore || !ea || !eb || !ea->built || !eb->built) return;
  // A pair already in the broadphase would keep colliding until it parted.
  w.world.getPairCache()->removeOverlappingPair(ea->body->getBroadphaseHandle(), eb->body->getBroadphaseHandle(),
                                                &w.dispatcher);
  // If ignoring ends later, the contact counts as a new start. It also cancels a collision still
  // waiting to be told, since updateTouching checks this set before each call.
  w.touching.erase(std::minmax(ea->order, eb->order));
}

bool PhysicsWorld::isIgnoring(const Collider& a, const Collider& b) const { return impl_->isIgnoring(a, b); }

namespace {

// Only the group of what is hit counts: volumes keep no pairs, so their own mask is empty.
template <class Base>
struct RayProbe : Base {
  RayProbe(const btVector3& a, const btVector3& b, const GameObject* skip, bool triggers) : Base(a, b), ignore(skip) {
    this->m_collisionFilterMask = physics::kScenery | physics::kBody | physics::kCharacter |
                                  (triggers ? physics::kTrigger | physics::kMovingTrigger : 0);
  }
  const GameObject* ignore;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!(proxy->m_collisionFilterGroup & this->m_collisionFilterMask)) return false;
    const physics::Entry* e = physics::entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!e || !ignore) return e != nullptr;
    // Walking up the parents leaves out the ignored object with everything below it, such as the
    // wheels of the car that casts the ray.
    for (const GameObject* o = e->object; o; o = o->parent())
      if (o == ignore) return false;
    return true;
  }
};

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers,
                                            const GameObject* ignore) const {
  // A direction of no length cannot be normalized. Any other length is fine, as only maxDistance
  // sets the reach.
  if (glm::dot(direction, direction) < 1e-12f || maxDistance <= 0) return std::nullopt;
  const Vec3 to = origin + glm::normalize(direction) * maxDistance;
  RayProbe<btCollisionWorld::ClosestRayResultCallback> cb(physics::bt(origin), physics::bt(to), ignore, hitTriggers);
  impl_->world.rayTest(physics::bt(origin), physics::bt(to), cb);
  if (!cb.hasHit()) return std::nullopt;
  const Entry* e = physics::entryOf(cb.m_collisionObject);
  if (!e) return std::nullopt;
  // The ray is maxDistance long, so the fraction scales straight to metres: 0.25 of 20 is 5.
  return RayHit{e->collider, physics::hd3(cb.m_hitPointWorld), physics::hd3(cb.m_hitNormalWorld),
                float(cb.m_closestHitFraction) * maxDistance};
}

std::vector<RayHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers,
                                             const GameObject* ignore) const {
  std::vector<RayHit> hits;
  if (glm::dot(direction, direction) < 1e-12f || maxDistance <= 0) return hits;
  const Vec3 to = origin + glm::normalize(direction) * maxDistance;
  RayProbe<btCollisionWorld::AllHitsRayResultCallback> cb(physics::bt(origin), physics::bt(to), ignore, hitTriggers);
  impl_->world.rayTest(physics::bt(origin), physics::bt(to), cb);
  for (int i = 0; i < cb.m_collisionObjects.size(); ++i)
    if (const Entry* e = physics::entryOf(cb.m_collisionObjects[i]))
      hits.push_back({e->collider, physics::hd3(cb.m_hitPointWorld[i]), physics::hd3(cb.m_hitNormalWorld[i]),
                      float(cb.m_hitFractions[i]) * maxDistance});
  // Bullet reports hits in the order it meets them, not by distance.
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
  return hits;
}

bool PhysicsWorld::overlapping(const Collider& trigger, const Collider& other) const {
  const Entry* a = impl_->find(trigger);
  const Entry* b = impl_->find(other);
  // Two volumes are stored with the earlier one first, so both orders are tried. This is the state
  // after the last look; two solid colliders are never in it.
  return a && b && (impl_->overlaps.count({a->order, b->order}) || impl_->overlaps.count({b->order, a->order}));
}

void PhysicsWorld::addCollider(Collider& c) {
  Impl& w = *impl_;
  if (w.find(c)) return;
  auto e = std::make_unique<Entry>();
  e->collider = &c;
  e->handle = c.handle();
  e->object = c.gameObject();
  // Rising numbers appended at the end keep entries sorted for byOrder. The entry sits behind a
  // unique_ptr, so the raw pointers to it survive the vector growing.
  e->order = w.nextOrder++;
  w.byCollider[&c] = e.get();
  w.entries.push_back(std::move(e));
}

void PhysicsWorld::removeCollider(Collider& c) {
  Impl& w = *impl_;
  Entry* e = w.find(c);
  if (!e) return;
  // Partners are told first, while the entry can still be looked up and its collider named. Then
  // the body leaves Bullet, and only then is the entry it points to freed.
  w.leave(*e);
  w.unbuild(*e);
  w.byCollider.erase(&c);
  std::erase_if(w.entries, [&](const std::unique_ptr<Entry>& x) { return x.get() == e; });
}

}  // namespace hd
