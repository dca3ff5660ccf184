// Trigger entries and exits and collision starts, read from the world after a frame's steps
// and told to both sides. Events are gathered first and told afterwards, looked up again by
// entry, because a handler may switch off or destroy either side.
#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_internal.hpp"
#include "engine/physics/contacts.hpp"

namespace hd {

using physics::Entry;
using physics::Kind;
using physics::PairKey;

namespace {

// Which objects a trigger notices: a fixed volume sees whatever moves; a volume carried by a
// moving body also sees the scenery and fixed volumes.
constexpr int kMoving = physics::kBody | physics::kCharacter | physics::kMovingTrigger;

int noticedBy(const Entry& trigger) {
  return trigger.root ? kMoving | physics::kScenery | physics::kTrigger : kMoving;
}

}  // namespace

struct OverlapProbe : btCollisionWorld::ContactResultCallback {
  OverlapProbe(const PhysicsWorld::Impl& w, const Entry& t) : world(w), trigger(t) {
    m_collisionFilterGroup = t.group();
    m_collisionFilterMask = noticedBy(t);
  }
  const PhysicsWorld::Impl& world;
  const Entry& trigger;
  std::vector<const Entry*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return world.queryAccepts(trigger, *proxy, m_collisionFilterMask);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() > 0) return 0;
    const Entry* ea = physics::entryOf(a->getCollisionObject());
    const Entry* other = ea == &trigger ? physics::entryOf(b->getCollisionObject()) : ea;
    if (other && std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
    return 0;
  }
};

namespace {

// Two triggers inside each other count once, the earlier one as the trigger side.
PairKey overlapKey(const Entry& trigger, const Entry& other) {
  if (other.kind == Kind::Trigger && other.order < trigger.order) return {other.order, trigger.order};
  return {trigger.order, other.order};
}

}  // namespace

// What the world's contact test finds for a fixed volume, asked of the few moving objects only:
// the same candidates (their broadphase bounds against the volume's) and the same narrow test.
void PhysicsWorld::Impl::probeMovers(Entry& trigger, const std::vector<Entry*>& movers, OverlapProbe& probe) {
  btVector3 lo, hi;
  trigger.body->getCollisionShape()->getAabb(trigger.body->getWorldTransform(), lo, hi);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(lo, hi);
  for (Entry* m : movers) {
    const auto* proxy = static_cast<const btDbvtProxy*>(m->body->getBroadphaseHandle());
    if (m == &trigger || !proxy || !Intersect(proxy->leaf->volume, bounds)) continue;
    if (!probe.needsCollision(m->body->getBroadphaseHandle())) continue;
    world.contactPairTest(trigger.body.get(), m->body.get(), probe);
  }
}

std::set<PairKey> PhysicsWorld::Impl::findOverlaps() {
  std::vector<Entry*> movers;  // what a fixed volume notices
  for (auto& e : entries)
    if (e->built && (e->group() & kMoving)) movers.push_back(e.get());
  std::set<PairKey> now;
  for (auto& e : entries) {
    if (e->kind != Kind::Trigger || !e->built) continue;
    OverlapProbe probe(*this, *e);
    if (e->root) world.contactTest(e->body.get(), probe);
    else probeMovers(*e, movers, probe);
    for (const Entry* other : probe.found) now.insert(overlapKey(*e, *other));
  }
  return now;
}

void PhysicsWorld::Impl::updateOverlaps() {
  // Nothing moved, came or went since the last look: the same volumes hold the same objects.
  if (!overlapsFound || overlapsFoundAt != changes) {
    lastFound = findOverlaps();
    overlapsFound = true;
    overlapsFoundAt = changes;
  }
  const std::set<PairKey>& now = lastFound;
  std::vector<std::pair<PairKey, bool>> events;  // (pair, entered)
  for (const PairKey& k : overlaps)
    if (!now.count(k)) events.push_back({k, false});
  for (const PairKey& k : now)
    if (!overlaps.count(k)) events.push_back({k, true});
  overlaps = now;
  delivering = true;
  for (const auto& [key, entered] : events) {
    Entry* t = byOrder(key.first);
    Entry* o = byOrder(key.second);
    if (!t || !o) continue;  // left meanwhile; its leaving was told then
    if (entered && !overlaps.count(key)) continue;
    if (entered) hd::reportTriggerEnter(*t->collider, *o->collider);
    else hd::reportTriggerExit(*t->collider, *o->collider);
  }
  delivering = false;
}

void PhysicsWorld::Impl::updateTouching() {
  std::set<PairKey> now;
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    bool contact = false;
    for (int j = 0; j < m->getNumContacts() && !contact; ++j) contact = m->getContactPoint(j).getDistance() <= 0.01f;
    if (!contact) continue;
    const Entry* a = physics::entryOf(m->getBody0());
    const Entry* b = physics::entryOf(m->getBody1());
    if (a && b && a->kind != Kind::Trigger && b->kind != Kind::Trigger) now.insert(std::minmax(a->order, b->order));
  }
  std::vector<PairKey> started;
  for (const PairKey& k : now)
    if (!touching.count(k)) started.push_back(k);
  touching = std::move(now);
  for (const PairKey& k : started) {
    Entry* a = byOrder(k.first);
    Entry* b = byOrder(k.second);
    if (a && b && touching.count(k)) hd::reportCollision(*a->collider, *b->collider);
  }
}

// A collider leaving the world while inside triggers: its partners are told it left.
void PhysicsWorld::Impl::leave(Entry& e) {
  std::vector<PairKey> gone;
  for (const PairKey& k : overlaps)
    if (k.first == e.order || k.second == e.order) gone.push_back(k);
  for (const PairKey& k : gone) overlaps.erase(k);
  std::erase_if(touching, [&](const PairKey& k) { return k.first == e.order || k.second == e.order; });
  if (!Engine::exists() || engine().unloading()) return;
  for (const PairKey& k : gone) {
    Entry* t = byOrder(k.first);
    Entry* o = byOrder(k.second);
    if (!t || !o) continue;
    Entry* partner = t == &e ? o : t;
    hd::tellTriggerExit(*partner->object, *e.collider);
  }
}

}  // namespace hd
