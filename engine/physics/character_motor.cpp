// The walker: step up, move with sliding along what blocks, then step down onto the ground or
// fall. Sweeps use a capsule a little slimmer than the collider, lifted by a skin, so one
// standing on a floor does not start each sweep touching it.
#include "engine/physics/character_motor.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_internal.hpp"

namespace hd {

using physics::Entry;

namespace {

constexpr float kGroundSnap = 0.06f;  // ground this close below counts as stood on

Vec3 flat(Vec3 v) {
  v.y = 0;
  const float l = glm::length(v);
  return l > 1e-5f ? v / l : Vec3(0.0f);
}

struct SweepProbe : btCollisionWorld::ClosestConvexResultCallback {
  SweepProbe(const PhysicsWorld::Impl& w, const Entry& s, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), world(w), self(s), vertical(std::abs(to.y() - from.y()) > 0 &&
                                                                          to.x() == from.x() && to.z() == from.z()) {
    m_collisionFilterGroup = physics::kCharacter;
    m_collisionFilterMask = physics::kScenery | physics::kBody | physics::kCharacter;
  }
  const PhysicsWorld::Impl& world;
  const Entry& self;
  const bool vertical;  // straight up or down: a wall brushed at the side is not in the way
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return world.queryAccepts(self, *proxy, m_collisionFilterMask);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    if (!r.m_hitCollisionObject->hasContactResponse()) return 1;
    if (vertical) {
      const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      if (std::abs(n.y()) < 0.2f) return 1;
    }
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
};

struct RayProbe : btCollisionWorld::ClosestRayResultCallback {
  RayProbe(const PhysicsWorld::Impl& w, const Entry& s, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), world(w), self(s) {
    m_collisionFilterGroup = physics::kCharacter;
    m_collisionFilterMask = physics::kScenery | physics::kBody;
  }
  const PhysicsWorld::Impl& world;
  const Entry& self;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return world.queryAccepts(self, *proxy, m_collisionFilterMask);
  }
};

// The walker's animator blends its walk in by this.
void tellSpeed(GameObject& o, float metresPerSecond) {
  if (auto* animator = o.getComponent<Animator>()) animator->setFloat("Speed", metresPerSecond);
}

}  // namespace

Vec3 CharacterMotor::wishDirection() const {
  if (controls && !controls->activeInHierarchy()) return Vec3(0.0f);
  Vec2 stick = engine().input().walk;
  const float l = glm::length(stick);
  if (l < 0.05f) return Vec3(0.0f);
  if (l > 1) stick /= l;
  Vec3 ahead(0, 0, 1), right(1, 0, 0);
  if (const Camera* cam = Camera::main()) {
    ahead = flat(cam->transform().forward());
    if (glm::dot(ahead, ahead) < 0.5f) ahead = flat(cam->transform().up());  // looking straight down
    right = Vec3(ahead.z, 0, -ahead.x);
  }
  return right * stick.x + ahead * stick.y;
}

SweepHit PhysicsWorld::Impl::sweep(const Entry& self, const btConvexShape& shape, Vec3 from, Vec3 to) const {
  SweepHit out;
  if (glm::distance(from, to) < 1e-6f) return out;
  const btTransform a(btQuaternion::getIdentity(), physics::bt(from));
  const btTransform b(btQuaternion::getIdentity(), physics::bt(to));
  SweepProbe probe(*this, self, a.getOrigin(), b.getOrigin());
  world.convexSweepTest(&shape, a, b, probe, 0.0f);
  if (probe.hasHit()) {
    out.fraction = float(probe.m_closestHitFraction);
    out.normal = glm::normalize(physics::hd3(probe.m_hitNormalWorld));
  }
  return out;
}

// Whether the walker at `feet` stands on something it can stand on. The ray under its middle
// judges the slope, down to a step's height below (perched on a stair's nosing); with nothing
// under its middle it rests on an edge until the contact turns nearly sideways.
bool PhysicsWorld::Impl::standsOn(const Entry& e, const btConvexShape& capsule, Vec3 feet, Vec3 centre,
                                  float skin, float slopeCos, float stepHeight) const {
  const Vec3 c = feet + centre;
  const SweepHit below = sweep(e, capsule, c, c - Vec3(0, skin + kGroundSnap, 0));
  if (!below.hit()) return false;
  const float reach = centre.y + kGroundSnap + stepHeight;
  RayProbe ray(*this, e, physics::bt(c), physics::bt(c - Vec3(0, reach, 0)));
  world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  if (ray.hasHit()) return ray.m_hitNormalWorld.normalized().y() >= slopeCos;
  return below.normal.y >= 0.2f;  // resting on an edge's rounded contact
}

void PhysicsWorld::Impl::moveCharacter(Entry& e, float dt) {
  auto* motor = e.object->getComponent<CharacterMotor>();
  const auto* rb = e.object->getComponent<Rigidbody>();
  if (!motor || !motor->isActiveAndEnabled() || (rb && rb->isKinematic)) {
    if (motor) motor->verticalSpeed_ = 0;
    tellSpeed(*e.object, 0);
    return;  // frozen: stays where the game put it
  }
  const auto* capsule = static_cast<const btCapsuleShape*>(e.sweepShape.get());
  const auto* full = static_cast<const btCapsuleShape*>(e.part.get());
  // The slimmer sweep capsule shares the collider's centre, so its bottom floats this high.
  const float kSkin = float(full->getRadius() - capsule->getRadius());
  const Vec3 centreOffset = e.collider->center * glm::abs(e.object->transform().lossyScale());
  const Vec3 feet = e.object->transform().position();
  const Vec3 wish = motor->wishDirection();
  const bool walking = glm::dot(wish, wish) > 0;
  const float slopeCos = std::cos(glm::radians(motor->maxSlope));

  // Standing still on the ground: nothing moves, so a placed character stays exactly put.
  const physics::GroundQuery query{feet, centreOffset, kSkin, slopeCos, motor->stepHeight};
  const bool known = e.ground.valid && e.ground.at == solidChanges && e.ground.query == query;
  const bool onGround = known ? e.ground.onGround : standsOn(e, *capsule, feet, centreOffset, kSkin, slopeCos,
                                                              motor->stepHeight);
  e.ground = {query, onGround, solidChanges, true};
  if (!walking && onGround) {
    motor->grounded_ = true;
    motor->verticalSpeed_ = 0;
    tellSpeed(*e.object, 0);
    return;
  }

  float up = 0;
  if (walking && onGround) {
    const SweepHit h = sweep(e, *capsule, feet + centreOffset, feet + centreOffset + Vec3(0, motor->stepHeight, 0));
    up = motor->stepHeight * h.fraction;
  }
  Vec3 pos = feet + Vec3(0, up, 0);
  physics::GroundAnswer landed;  // the ground test where the step ends, for the next step
  Vec3 move = wish * motor->speed * dt;
  for (int i = 0; i < 3 && glm::dot(move, move) > 1e-10f; ++i) {
    const SweepHit h = sweep(e, *capsule, pos + centreOffset, pos + centreOffset + move);
    const float travel = h.hit() ? std::max(0.0f, h.fraction - 0.02f / glm::length(move)) : 1.0f;  // 2 cm off
    pos += move * travel;
    if (!h.hit()) break;
    Vec3 n = h.normal;
    n.y = 0;
    if (glm::dot(n, n) < 1e-6f) break;
    n = glm::normalize(n);
    move *= (1 - travel);
    move -= n * glm::dot(move, n);  // slide along the wall
  }

  // Down: back over the step, plus the fall of this step.
  if (onGround) motor->verticalSpeed_ = 0;
  else motor->verticalSpeed_ -= motor->gravity * dt;
  const float drop = up + (onGround ? motor->stepHeight : 0.0f) + std::max(0.0f, -motor->verticalSpeed_ * dt);
  const SweepHit h = sweep(e, *capsule, pos + centreOffset, pos + centreOffset - Vec3(0, drop + kSkin, 0));
  if (h.hit()) {
    pos.y -= std::max((drop + kSkin) * h.fraction - kSkin, -kSkin);
    motor->grounded_ = standsOn(e, *capsule, pos, centreOffset, kSkin, slopeCos, motor->stepHeight);
    landed = {{pos, centreOffset, kSkin, slopeCos, motor->stepHeight}, motor->grounded_, 0, true};
    if (motor->grounded_) motor->verticalSpeed_ = 0;
    // No climbing what is too steep to stand on: the step is taken back.
    if (!motor->grounded_ && pos.y > feet.y + 1e-3f) pos = feet;
  } else {
    pos.y -= drop;
    motor->grounded_ = false;
  }
  tellSpeed(*e.object, glm::length(Vec2(pos.x - feet.x, pos.z - feet.z)) / dt);
  if (glm::distance(pos, feet) < 1e-6f && !walking) return;

  Transform& t = e.object->transform();
  t.setPosition(pos);
  if (walking) {
    const float target = glm::degrees(std::atan2(wish.x, wish.z));
    const float current = t.eulerAngles().y;
    float delta = std::remainder(target - current, 360.0f);
    const float maxTurn = motor->turnSpeed * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    t.setEulerAngles(Vec3(0, current + delta, 0));
  }
  e.last = physics::readPose(*e.object);
  const btTransform bodyPose = physics::toBullet(e.last);
  e.body->setWorldTransform(bodyPose);
  world.updateSingleAabb(e.body.get());
  changed(e);
  // Its own move does not change what its own tests find: it is left out of them.
  if (landed.valid && landed.query.feet == pos) e.ground = {landed.query, landed.onGround, solidChanges, true};
}

}  // namespace hd
