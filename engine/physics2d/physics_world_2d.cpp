/*
 * Runs the 2D physics of the scene on Box2D in fixed steps and turns its contacts into component
 * callbacks. Components only register here; once per frame reconcile builds or updates the Box2D
 * bodies, fixtures and masses to match them. Each fixed step then pushes poses set by code into
 * Box2D, steps it, writes moved bodies back to their objects and delivers contacts. Contacts pass
 * through two queues, events_ from the Box2D listener and notices_ for the components, with
 * touching_ holding the pairs now in contact. Handlers run only from flush, when no list is being
 * walked.
 */
#include "engine/physics2d/physics_world_2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/time_state.hpp"
#include "engine/physics2d/collider_2d.hpp"
#include "engine/physics2d/rigidbody_2d.hpp"
#include "engine/services/log.hpp"

namespace hd {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Placement of an object in the x-y plane, as read from its transform.
struct Pose {
  float x = 0.0f, y = 0.0f, angle = 0.0f;  // angle in radians, (-pi, pi]
  bool operator==(const Pose&) const = default;
};

// The angle is that of the object's x axis projected onto the x-y plane, so a tilt out of the
// plane doesn't make the pose unreadable.
Pose readPose(const GameObject& o) {
  const Transform& t = o.transform();
  Vec3 p = t.position();
  Vec3 axis = t.rotation() * Vec3(1.0f, 0.0f, 0.0f);
  return Pose{p.x, p.y, std::atan2(axis.y, axis.x)};
}

// Keeps the object's z, but replaces the whole rotation with a turn about z, so any tilt is lost.
void writePose(GameObject& o, b2Vec2 p, float angle) {
  Transform& t = o.transform();
  float z = t.position().z;
  t.setPosition(Vec3(p.x, p.y, z));
  t.setRotation(glm::angleAxis(angle, Vec3(0.0f, 0.0f, 1.0f)));
}

// fmod leaves a value between -2 pi and 2 pi, and one correction brings it into (-pi, pi]. For
// example 3.5 pi becomes 1.5 pi, then -0.5 pi; exactly -pi becomes pi.
float wrapAngle(float a) {
  a = std::fmod(a, 2.0f * kPi);
  if (a > kPi) a -= 2.0f * kPi;
  if (a <= -kPi) a += 2.0f * kPi;
  return a;
}

// Scale of an object's whole chain in x and y (parents' rotations not folded in).
Vec2 chainScale(const GameObject* o) {
  Vec2 s(1.0f);
  for (; o; o = o->parent()) s *= Vec2(o->transform().localScale());
  return s;
}

glm::mat4 localMatrix(const GameObject& o) {
  const Transform& t = o.transform();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}

// Maps a point of the collider's object into its body's frame: 2x2 part and translation.
struct Placement {
  float m[6] = {1, 0, 0, 1, 0, 0};  // columns (m0 m1) (m2 m3), translation (m4 m5)
  bool operator==(const Placement&) const = default;
  b2Vec2 apply(Vec2 p) const { return b2Vec2(m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]); }
  // A circle can't become an ellipse, so the larger axis scale wins: with scale (2, 3) a radius of
  // 0.5 becomes 1.5.
  float radiusScale() const {
    return std::max(std::hypot(m[0], m[1]), std::hypot(m[2], m[3]));
  }
};

// From local transforms only, so a turning body never changes the placement of its parts.
Placement placementIn(const GameObject& collider, const GameObject* bodyObject) {
  glm::mat4 rel(1.0f);
  // Multiplies the local matrices from the collider up to, but not including, the body's object.
  for (const GameObject* o = &collider; o && o != bodyObject; o = o->parent()) rel = localMatrix(*o) * rel;
  // Box2D bodies have no scale, so the body's own chain scale is baked into the placement. With a
  // body scaled by 2 and a child at local x 3, m[4] is 6 and the child's point (1, 0) lands at x =
  // 2 + 6 = 8.
  Vec2 s = bodyObject ? chainScale(bodyObject) : chainScale(&collider);
  // A fixed collider's own body already sits at the object's pose, so only the scale is left to
  // apply.
  if (!bodyObject) rel = glm::mat4(1.0f);
  Placement p;
  p.m[0] = s.x * rel[0][0];
  p.m[1] = s.y * rel[0][1];
  p.m[2] = s.x * rel[1][0];
  p.m[3] = s.y * rel[1][1];
  p.m[4] = s.x * rel[3][0];
  p.m[5] = s.y * rel[3][1];
  return p;
}

// Twice the signed area of the triangle o, a, b: positive for a counter-clockwise turn, zero for
// points on one line.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull, counter-clockwise, collinear and near-equal points dropped.
std::vector<b2Vec2> hull(std::vector<b2Vec2> pts) {
  // Monotone chain: with the points sorted by x, then y, one pass builds the lower edge and one
  // the upper, popping a corner that doesn't turn left. It needs at least one point; buildShape
  // passes three or more.
  std::sort(pts.begin(), pts.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<b2Vec2> h(2 * pts.size() + 1);
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The last point already ends the lower chain, so the first i-- skips it. The bound t keeps this
  // pass from popping corners of the lower chain.
  for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The upper chain ends on the starting corner again, so that repeat is cut. A unit square gives
  // k = 5 and four corners.
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

// Whether Box2D takes these corners as a polygon (it refuses slivers and near-equal corners).
bool polygonUsable(const std::vector<b2Vec2>& h) {
  if (h.size() < 3 || h.size() > b2_maxPolygonVertices) return false;
  for (std::size_t i = 0; i < h.size(); ++i) {
    // The modulo closes the loop, so the edge from the last corner to the first is tested too.
    // Each edge must be longer than half of b2_linearSlop.
    b2Vec2 d = h[(i + 1) % h.size()] - h[i];
    if (d.LengthSquared() <= 0.25f * b2_linearSlop * b2_linearSlop) return false;
  }
  float area = 0.0f;
  // A fan of triangles from corner 0. The sum is twice the area, and positive because hull orders
  // the corners counter-clockwise.
  for (std::size_t i = 1; i + 1 < h.size(); ++i) area += cross(h[0], h[i], h[i + 1]);
  return area > b2_epsilon;
}

b2BodyType box2dType(BodyType2D t) {
  switch (t) {
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// The pointer is stored by reconcile when it creates the fixture.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

Collider2D* liveCollider(ComponentHandle h) { return dynamic_cast<Collider2D*>(Component::fromHandle(h)); }

// Destroyed this frame, directly or with an ancestor.
bool dying(const GameObject* o) {
  for (; o; o = o->parent())
    if (o->isDestroyed()) return true;
  return false;
}

// Order doesn't matter, since either collider of a pair may come first in an event.
bool samePair(ComponentHandle a, ComponentHandle b, ComponentHandle x, ComponentHandle y) {
  return (a == x && b == y) || (a == y && b == x);
}

}  // namespace

// What a collider's fixture was built from; any difference rebuilds it.
struct ShapeKey {
  ColliderShape2D shape = ColliderShape2D::Box;
  Vec2 size{0.0f};
  float radius = 0.0f;
  std::vector<Vec2> points;
  Vec2 offset{0.0f};
  bool isTrigger = false;
  float friction = 0.0f;
  float bounciness = 0.0f;
  // Part of the comparison, so scaling an object or moving a collider within its body rebuilds the
  // fixture, while moving the body's object alone doesn't.
  Placement placement;
  bool operator==(const ShapeKey&) const = default;
};

// Lives as long as the component is registered; body is null before the first reconcile and while
// the component isn't simulated.
struct PhysicsWorld2D::BodyEntry {
  Rigidbody2D* rb = nullptr;
  b2Body* body = nullptr;
  Pose last;      // the transform as last pushed or written back
  Pose lastBody;  // the body as last written back (angle not wrapped)
  BodyType2D type = BodyType2D::Dynamic;
  float appliedMass = -1.0f;
  bool massDirty = true;
  // Travelling to a pose set by code over the frame's remaining steps.
  bool hasTarget = false;
  b2Vec2 targetPos{0.0f, 0.0f};
  float targetAngle = 0.0f;
  int stepsLeft = 0;
  // The velocity from before the travel, given back on arrival because the travel overwrites it.
  b2Vec2 savedVelocity{0.0f, 0.0f};
  float savedAngular = 0.0f;
};

// While the collider has a fixture, on is the body that carries it, either ownBody or that of a
// Rigidbody2D; otherwise it is null.
struct PhysicsWorld2D::ColliderEntry {
  Collider2D* collider = nullptr;
  b2Body* ownBody = nullptr;  // the fixed body of a collider without a Rigidbody2D
  Pose ownLast;
  b2Body* on = nullptr;       // the body its fixture is on
  ShapeKey key;
  bool refused = false;       // its shape was logged as unusable; stays out until it changes
};

struct PhysicsWorld2D::Listener : b2ContactListener {
  explicit Listener(PhysicsWorld2D& w) : world(w) {}
  // Box2D calls this while its world is locked, so nothing is changed or told here. Handles are
  // queued instead of pointers because a collider may be gone by the time deliver reads them.
  void record(b2Contact* c, bool begin) {
    // Muted while this class destroys fixtures itself: detachCollider has then already ended those
    // pairs.
    if (world.muted_) return;
    Collider2D* a = colliderOf(c->GetFixtureA());
    Collider2D* b = colliderOf(c->GetFixtureB());
    if (!a || !b) return;
    bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    // The trigger side first, as the 3D contacts tell it.
    if (trigger && !a->isTrigger && b->isTrigger) std::swap(a, b);
    world.events_.push_back(Event{a->handle(), b->handle(), begin, trigger});
  }
  void BeginContact(b2Contact* c) override { record(c, true); }
  void EndContact(b2Contact* c) override { record(c, false); }
  PhysicsWorld2D& world;
};

PhysicsWorld2D::PhysicsWorld2D(Log& log)
    : log_(log), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), listener_(std::make_unique<Listener>(*this)) {
  world_->SetContactListener(listener_.get());
  // Sleeping bodies miss contacts with fixed shapes moved onto them; the game's worlds are small.
  world_->SetAllowSleeping(false);
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // Components may outlive the world, so their raw fixture and body pointers are cleared before
  // Box2D frees what they point to.
  muted_ = true;
  for (auto& c : colliders_) c->collider->fixture_ = nullptr;
  for (auto& b : bodies_) b->rb->body_ = nullptr;
  world_->SetContactListener(nullptr);
}

Vec2 PhysicsWorld2D::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return Vec2(g.x, g.y);
}

void PhysicsWorld2D::setGravity(Vec2 g) { world_->SetGravity(b2Vec2(g.x, g.y)); }

PhysicsWorld2D::BodyEntry* PhysicsWorld2D::entryOf(const Rigidbody2D& rb) {
  for (auto& e : bodies_)
    if (e->rb == &rb) return e.get();
  return nullptr;
}

PhysicsWorld2D::ColliderEntry* PhysicsWorld2D::entryOf(const Collider2D& c) {
  for (auto& e : colliders_)
    if (e->collider == &c) return e.get();
  return nullptr;
}

// ---- joining and leaving ----

void PhysicsWorld2D::addBody(Rigidbody2D& rb) {
  if (entryOf(rb)) return;
  // Only registers the component; the Box2D body is created by the next reconcile.
  auto e = std::make_unique<BodyEntry>();
  e->rb = &rb;
  bodies_.push_back(std::move(e));
}

void PhysicsWorld2D::removeBody(Rigidbody2D& rb) {
  BodyEntry* e = entryOf(rb);
  if (!e) return;
  // Colliders on the body lose their fixtures but stay registered, and the next reconcile places
  // them anew. Only their trigger partners are told.
  destroyBody(*e, true);
  std::erase_if(bodies_, [&](const auto& p) { return p->rb == &rb; });
  // Handlers run last, when the entry is already out of the list, because they may add or remove
  // components themselves.
  flush();
}

void PhysicsWorld2D::addCollider(Collider2D& c) {
  if (entryOf(c)) return;
  auto e = std::make_unique<ColliderEntry>();
  e->collider = &c;
  colliders_.push_back(std::move(e));
}

void PhysicsWorld2D::removeCollider(Collider2D& c) {
  ColliderEntry* e = entryOf(c);
  if (!e) return;
  // The fixture must go before its body: DestroyBody would free it too and leave fixture_
  // dangling.
  detachCollider(*e, true);
  if (e->ownBody) world_->DestroyBody(e->ownBody);
  std::erase_if(colliders_, [&](const auto& p) { return p->collider == &c; });
  flush();
}

// Frees the Box2D body but keeps the entry, so a body whose simulation is switched back on can be
// built again. A travel in progress is dropped, and the mass is marked for setting on the next
// body.
void PhysicsWorld2D::destroyBody(BodyEntry& e, bool partnersOnly) {
  if (!e.body) return;
  for (auto& c : colliders_)
    if (c->on == e.body) detachCollider(*c, partnersOnly);
  muted_ = true;
  world_->DestroyBody(e.body);
  muted_ = false;
  e.body = nullptr;
  e.rb->body_ = nullptr;
  e.hasTarget = false;
  e.massDirty = true;
}

void PhysicsWorld2D::detachCollider(ColliderEntry& e, bool partnersOnly) {
  Collider2D& leaving = *e.collider;
  if (!leaving.fixture_) return;
  const ComponentHandle h = leaving.handle();
  // Each pair it was in ends now; the side that is going away is not told.
  std::vector<Touch> ended;
  // Pairs are taken out of touching_ before anyone is told, so touching() already answers false
  // inside the exit handlers.
  std::erase_if(touching_, [&](const Touch& t) {
    if (!(t.a == h || t.b == h)) return false;
    ended.push_back(t);
    return true;
  });
  muted_ = true;
  e.on->DestroyFixture(leaving.fixture_);
  muted_ = false;
  leaving.fixture_ = nullptr;
  e.on = nullptr;
  for (const Touch& t : ended) {
    // The end of a solid contact has no callback, so only trigger pairs go further.
    if (!t.trigger) continue;
    const ComponentHandle partner = t.a == h ? t.b : t.a;
    Collider2D* p = liveCollider(partner);
    // A partner that is itself leaving or being destroyed gets no exit, and then neither does this
    // side.
    if (!p || !p->fixture_ || !p->enabled() || dying(p->gameObject())) continue;
    notices_.push_back(Notice{partner, h, NoticeKind::TriggerExit});
    // With partnersOnly false the collider stays registered, as in a rebuild, so it hears of the
    // exit as well. The notices are only queued; the caller flushes.
    if (!partnersOnly && !dying(leaving.gameObject())) notices_.push_back(Notice{h, partner, NoticeKind::TriggerExit});
  }
}

// ---- keeping Box2D in line with the components ----

namespace {

// Fills one of the caller's two shapes and points out at it, or returns the reason for refusal and
// leaves out alone. The shapes belong to the caller and must live until the fixture is created,
// when Box2D copies them.
std::optional<std::string> buildShape(const ShapeKey& k, b2PolygonShape& poly, b2CircleShape& circle, b2Shape*& out) {
  const Placement& pl = k.placement;
  if (k.shape == ColliderShape2D::Circle) {
    float r = k.radius * pl.radiusScale();
    // Written as a negation so that a NaN radius is refused too.
    if (!(r > b2_linearSlop)) return "a circle needs a radius above " + std::to_string(b2_linearSlop);
    circle.m_p = pl.apply(k.offset);
    circle.m_radius = r;
    out = &circle;
    return std::nullopt;
  }
  std::vector<b2Vec2> corners;
  if (k.shape == ColliderShape2D::Box) {
    Vec2 h = k.size * 0.5f;
    // Corners pass through the placement one by one, so a turned child under an uneven scale
    // becomes the right parallelogram. With no scaling, size (2, 1) and offset (1, 0) span x 0 to
    // 2 and y -0.5 to 0.5.
    for (Vec2 c : {Vec2(-h.x, -h.y), Vec2(h.x, -h.y), Vec2(h.x, h.y), Vec2(-h.x, h.y)}) corners.push_back(pl.apply(k.offset + c));
  } else {
    if (k.points.size() < 3 || k.points.size() > std::size_t(b2_maxPolygonVertices))
      return "a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, got " +
             std::to_string(k.points.size());
    for (Vec2 p : k.points) corners.push_back(pl.apply(k.offset + p));
  }
  // A negative scale mirrors the corners and reverses their order; the hull puts them back
  // counter-clockwise.
  std::vector<b2Vec2> h = hull(corners);
  if (!polygonUsable(h)) return std::string(k.shape == ColliderShape2D::Box ? "the box" : "the polygon") + " has no area";
  poly.Set(h.data(), int32(h.size()));
  out = &poly;
  return std::nullopt;
}

}  // namespace

// The order matters: bodies first, because fixtures need a body to sit on, then colliders, then
// masses, which depend on the fixtures. It calls no handlers itself; exits are queued for the
// flush that follows in step.
void PhysicsWorld2D::reconcile() {
  for (auto& e : bodies_) {
    Rigidbody2D& rb = *e->rb;
    if (!rb.simulated) {
      destroyBody(*e, false);
      continue;
    }
    if (!e->body) {
      Pose p = readPose(*rb.gameObject());
      b2BodyDef def;
      def.type = box2dType(rb.bodyType);
      def.position.Set(p.x, p.y);
      def.angle = p.angle;
      def.linearVelocity.Set(rb.initialVelocity.x, rb.initialVelocity.y);
      // The component holds degrees per second, Box2D radians.
      def.angularVelocity = glm::radians(rb.initialAngularVelocity);
      def.gravityScale = rb.gravityScale;
      def.linearDamping = rb.linearDamping;
      def.angularDamping = rb.angularDamping;
      def.fixedRotation = rb.freezeRotation;
      def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
      e->body = world_->CreateBody(&def);
      rb.body_ = e->body;
      e->type = rb.bodyType;
      // Recorded as already pushed, so the first step doesn't take the starting pose for a move by
      // code.
      e->last = p;
      e->lastBody = Pose{e->body->GetPosition().x, e->body->GetPosition().y, e->body->GetAngle()};
      e->massDirty = true;
      continue;
    }
    b2Body& b = *e->body;
    if (e->type != rb.bodyType) {
      b.SetType(box2dType(rb.bodyType));
      e->type = rb.bodyType;
      // SetType and SetFixedRotation make Box2D recompute the mass from the fixtures, which
      // discards the mass set below.
      e->massDirty = true;
    }
    if (b.GetGravityScale() != rb.gravityScale) b.SetGravityScale(rb.gravityScale);
    if (b.GetLinearDamping() != rb.linearDamping) b.SetLinearDamping(rb.linearDamping);
    if (b.GetAngularDamping() != rb.angularDamping) b.SetAngularDamping(rb.angularDamping);
    if (b.IsFixedRotation() != rb.freezeRotation) {
      b.SetFixedRotation(rb.freezeRotation);
      e->massDirty = true;
    }
  }

  for (auto& e : colliders_) {
    Collider2D& c = *e->collider;
    GameObject& obj = *c.gameObject();
    Rigidbody2D* rb = c.attachedRigidbody();
    b2Body* target = nullptr;
    const GameObject* bodyObject = nullptr;
    if (rb) {
      BodyEntry* be = entryOf(*rb);
      // Null when the Rigidbody2D isn't registered or simulated; the collider then stays out
      // instead of becoming fixed scenery.
      target = be ? be->body : nullptr;
      bodyObject = rb->gameObject();
      // A collider that used to be fixed no longer needs its own body. If its fixture is still on
      // that body, the body has to wait until the fixture is detached below.
      if (e->ownBody && e->on != e->ownBody) {
        world_->DestroyBody(e->ownBody);
        e->ownBody = nullptr;
      }
    } else {
      if (!e->ownBody) {
        Pose p = readPose(obj);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = p.angle;
        e->ownBody = world_->CreateBody(&def);
        e->ownLast = p;
      }
      target = e->ownBody;
    }
    ShapeKey key{c.shape, c.size, c.radius, c.points, c.offset, c.isTrigger, c.friction, c.bounciness,
                 placementIn(obj, bodyObject)};
    // Both sides are told of the exit. If the rebuilt fixture still overlaps, the next step finds
    // a new contact and sends an enter again.
    if (c.fixture_ && (e->on != target || !(e->key == key))) detachCollider(*e, false);
    if (rb && e->ownBody && !c.fixture_) {
      world_->DestroyBody(e->ownBody);
      e->ownBody = nullptr;
    }
    if (c.fixture_ || !target) continue;
    // An unusable shape is logged once and tried again only when some part of its key changes.
    if (e->refused && e->key == key) continue;
    e->key = key;
    b2PolygonShape poly;
    b2CircleShape circle;
    b2Shape* shape = nullptr;
    if (auto err = buildShape(key, poly, circle, shape)) {
      e->refused = true;
      log_.error(obj.path() + ": Collider2D left out of the 2D world: " + *err);
      continue;
    }
    e->refused = false;
    b2FixtureDef def;
    def.shape = shape;
    // A uniform density makes each fixture's mass equal its area, which the mass pass below then
    // scales to the component's mass.
    def.density = 1.0f;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = target->CreateFixture(&def);
    e->on = target;
    for (auto& be : bodies_)
      if (be->body == target) be->massDirty = true;
  }

  // Total mass as set, spread by area: Box2D's densities would make big discs heavy.
  for (auto& e : bodies_) {
    // A body that isn't dynamic keeps massDirty set, so its mass is applied once it becomes
    // dynamic.
    if (!e->body || e->body->GetType() != b2_dynamicBody) continue;
    if (!e->massDirty && e->appliedMass == e->rb->mass) continue;
    // Starts again from the fixture areas, so an earlier scaling isn't applied twice.
    e->body->ResetMassData();
    b2MassData md;
    e->body->GetMassData(&md);
    if (e->rb->mass > 0.0f && md.mass > 0.0f) {
      // Inertia grows in proportion to mass, so one factor serves both: with an area of 4 and a
      // mass of 2, k is 0.5 and the inertia is halved. A mass of zero or less leaves the
      // area-based one.
      float k = e->rb->mass / md.mass;
      md.I *= k;
      md.mass = e->rb->mass;
      e->body->SetMassData(&md);
    }
    e->appliedMass = e->rb->mass;
    e->massDirty = false;
  }
}

// stepsLeft counts the step about to run, so it is at least 1 and the division by span below is
// sound.
void PhysicsWorld2D::pushPlacements(int stepsLeft) {
  const float h = float(fixedStep);
  for (auto& e : bodies_) {
    if (!e->body) continue;
    b2Body& b = *e->body;
    Rigidbody2D& rb = *e->rb;
    Pose now = readPose(*rb.gameObject());
    bool moved = !(now == e->last);
    if (b.GetType() == b2_staticBody) {
      // A static body has no velocity to travel with, so it jumps, and pending move targets are
      // dropped.
      if (moved) b.SetTransform(b2Vec2(now.x, now.y), now.angle);
      e->last = now;
      rb.hasMoveTarget_ = rb.hasRotateTarget_ = false;
      continue;
    }
    if (moved || rb.hasMoveTarget_ || rb.hasRotateTarget_) {
      // Only at the start of a travel: on later steps the body's velocity is the travel's own and
      // must not replace the saved one.
      if (!e->hasTarget) {
        e->savedVelocity = b.GetLinearVelocity();
        e->savedAngular = b.GetAngularVelocity();
        // The target starts as the current pose, so a request for only a position keeps the angle,
        // and the reverse.
        e->targetPos = b.GetPosition();
        e->targetAngle = wrapAngle(b.GetAngle());
        e->hasTarget = true;
      }
      if (moved) {
        e->targetPos.Set(now.x, now.y);
        e->targetAngle = now.angle;
        e->last = now;
      }
      // Explicit move and rotate targets override a changed transform.
      if (rb.hasMoveTarget_) e->targetPos.Set(rb.moveTarget_.x, rb.moveTarget_.y);
      if (rb.hasRotateTarget_) e->targetAngle = wrapAngle(glm::radians(rb.rotateTarget_));
      rb.hasMoveTarget_ = rb.hasRotateTarget_ = false;
    }
    if (e->hasTarget) {
      // Velocities that land on the target at the frame's last step, sweeping what lies between.
      e->stepsLeft = stepsLeft;
      // Recomputed every step from the distance still to go. With a fixedStep of 1/60, 0.3 units
      // and three steps left, span is 0.05 s and the speed 6, or 0.1 a step.
      float span = h * float(stepsLeft);
      // Box2D moves the centre of mass: its velocity is the origin's plus the turn about the origin.
      float w = wrapAngle(e->targetAngle - b.GetAngle()) / span;
      b2Vec2 v = (1.0f / span) * (e->targetPos - b.GetPosition()) + b2Cross(w, b.GetWorldCenter() - b.GetPosition());
      b.SetLinearVelocity(v);
      b.SetAngularVelocity(w);
    }
  }
  for (auto& e : colliders_) {
    if (!e->ownBody) continue;
    Pose now = readPose(*e->collider->gameObject());
    if (now == e->ownLast) continue;
    // Fixed colliders jump to the new pose without sweeping the space between.
    e->ownBody->SetTransform(b2Vec2(now.x, now.y), now.angle);
    e->ownLast = now;
  }
}

void PhysicsWorld2D::writeBack() {
  for (auto& e : bodies_) {
    if (!e->body || e->body->GetType() == b2_staticBody) continue;
    b2Body& b = *e->body;
    GameObject& obj = *e->rb->gameObject();
    if (e->hasTarget && --e->stepsLeft <= 0) {
      // Adds the short way round to the body's unwrapped angle, so full turns already made are
      // kept: at 6.2 with a target of -0.05 it becomes about 6.233.
      float angle = b.GetAngle() + wrapAngle(e->targetAngle - b.GetAngle());
      // Gravity or a collision may have pushed the body off its path, so arrival is made exact
      // before the old velocity returns.
      b.SetTransform(e->targetPos, angle);
      b.SetLinearVelocity(e->savedVelocity);
      b.SetAngularVelocity(e->savedAngular);
      e->hasTarget = false;
    }
    // Code that moved the object since (a contact handler) wins: its pose is pushed next step.
    if (!(readPose(obj) == e->last)) continue;
    // Only a body that moved writes back: a resting one leaves the transform as code set it.
    Pose body{b.GetPosition().x, b.GetPosition().y, b.GetAngle()};
    if (body == e->lastBody) continue;
    writePose(obj, b.GetPosition(), b.GetAngle());
    // Read back from the transform instead of copied from the body: the conversion can round, and
    // the exact comparison would then see a move by code.
    e->last = readPose(obj);
    e->lastBody = body;
  }
}

// ---- contacts ----

void PhysicsWorld2D::deliver() {
  // Checks the recorded events against touching_, which decides what is news: a begin for a known
  // pair and an end for an unknown one are ignored.
  std::vector<Event> events;
  events.swap(events_);
  for (const Event& ev : events) {
    Collider2D* a = liveCollider(ev.a);
    Collider2D* b = liveCollider(ev.b);
    if (!a || !b) continue;
    auto it = std::find_if(touching_.begin(), touching_.end(),
                           [&](const Touch& t) { return samePair(t.a, t.b, ev.a, ev.b); });
    if (ev.begin) {
      // An earlier handler may have taken one of the two out of the world since the step, leaving
      // no fixture.
      if (it != touching_.end() || !a->fixture_ || !b->fixture_) continue;
      if (dying(a->gameObject()) || dying(b->gameObject())) continue;
      touching_.push_back(Touch{ev.a, ev.b, ev.trigger});
      NoticeKind k = ev.trigger ? NoticeKind::TriggerEnter : NoticeKind::CollisionEnter;
      notices_.push_back(Notice{ev.a, ev.b, k});
      notices_.push_back(Notice{ev.b, ev.a, k});
    } else {
      // detachCollider has already ended this pair and queued its exits.
      if (it == touching_.end()) continue;
      touching_.erase(it);
      if (!ev.trigger) continue;
      notices_.push_back(Notice{ev.a, ev.b, NoticeKind::TriggerExit});
      notices_.push_back(Notice{ev.b, ev.a, NoticeKind::TriggerExit});
    }
  }
  flush();
}

void PhysicsWorld2D::flush() {
  // A handler may make more notices (it deactivates a collider): the outer loop reaches them.
  if (flushing_) return;
  flushing_ = true;
  for (std::size_t i = 0; i < notices_.size(); ++i) {
    // A copy, because a handler may add notices and make the vector reallocate.
    Notice n = notices_[i];
    Collider2D* self = liveCollider(n.self);
    Collider2D* other = liveCollider(n.other);
    if (!self || !other) continue;
    GameObject* o = self->gameObject();
    if (!o || dying(o)) continue;
    // Handlers may add or remove components, so the handles are gathered first and each is looked
    // up again before its call.
    std::vector<ComponentHandle> hs;
    for (const auto& c : o->components()) hs.push_back(c->handle());
    for (ComponentHandle ch : hs) {
      Component* c = Component::fromHandle(ch);
      // The other collider is looked up afresh for each component, since the handler before may
      // have destroyed it.
      if (!c || !c->gameObject()->activeInHierarchy() || !(other = liveCollider(n.other))) continue;
      try {
        switch (n.kind) {
          case NoticeKind::TriggerEnter: c->onTriggerEnter2D(*other); break;
          case NoticeKind::TriggerExit: c->onTriggerExit2D(*other); break;
          case NoticeKind::CollisionEnter: c->onCollisionEnter2D(*other); break;
        }
      } catch (const std::exception& ex) {
        // One failing handler is logged and the remaining components and notices still get their
        // turn.
        log_.error(std::string("contact failed: ") + ex.what());
      }
    }
  }
  notices_.clear();
  flushing_ = false;
}

// Answers from the pairs recorded by deliver, not from Box2D, and in either order.
bool PhysicsWorld2D::touching(const Collider2D& a, const Collider2D& b) const {
  return std::any_of(touching_.begin(), touching_.end(),
                     [&](const Touch& t) { return samePair(t.a, t.b, a.handle(), b.handle()); });
}

// Tells both sides without recording the pair in touching_, so touching() doesn't change. Called
// from inside a handler, the notices wait for the flush already running.
void PhysicsWorld2D::reportTriggerEnter(Collider2D& trigger, Collider2D& other) {
  notices_.push_back(Notice{trigger.handle(), other.handle(), NoticeKind::TriggerEnter});
  notices_.push_back(Notice{other.handle(), trigger.handle(), NoticeKind::TriggerEnter});
  flush();
}

void PhysicsWorld2D::reportTriggerExit(Collider2D& trigger, Collider2D& other) {
  notices_.push_back(Notice{trigger.handle(), other.handle(), NoticeKind::TriggerExit});
  notices_.push_back(Notice{other.handle(), trigger.handle(), NoticeKind::TriggerExit});
  flush();
}

// ---- the step ----

void PhysicsWorld2D::step(double dt) {
  // Zero, negative and non-finite times add nothing.
  if (dt > 0.0 && std::isfinite(dt)) accumulator_ += dt;
  int steps = 0;
  // The tolerance lets a step run when rounding leaves the accumulator a hair short; it may then
  // fall just below zero, which the next frame makes up.
  while (accumulator_ >= fixedStep - kTimeEpsilon && steps < maxStepsPerFrame) {
    accumulator_ -= fixedStep;
    ++steps;
  }
  // Reached only when the step limit cut the loop short. With a limit of 8, a backlog of 30.5
  // steps runs 8, drops 22 and keeps the half.
  if (accumulator_ >= fixedStep) accumulator_ = std::fmod(accumulator_, fixedStep);
  // Runs even in a frame with no steps, so changed components are taken in at once. It isn't
  // repeated between steps: what a handler adds waits for the next frame.
  reconcile();
  flush();
  for (int i = 0; i < steps; ++i) {
    // With three steps this passes 3, 2, 1, so a travel ends on the frame's last step.
    pushPlacements(steps - i);
    if (world_->GetBodyCount() > 0) world_->Step(float(fixedStep), velocityIterations, positionIterations);  // an empty world has nothing to step
    ++steps_;
    writeBack();
    // After writeBack, so handlers see the objects where this step left them; a pose they set is
    // pushed at the next step.
    deliver();
  }
  // Ends of contacts Box2D reported outside a step (a body's type changed) wait for one.
}

}  // namespace hd
