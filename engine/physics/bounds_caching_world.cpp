#include "engine/physics/bounds_caching_world.hpp"

#include "engine/physics/physics_internal.hpp"

namespace hd::physics {

namespace {

bool samePose(const btTransform& a, const btTransform& b) {
  const btMatrix3x3& x = a.getBasis();
  const btMatrix3x3& y = b.getBasis();
  return a.getOrigin() == b.getOrigin() && x[0] == y[0] && x[1] == y[1] && x[2] == y[2];
}

}  // namespace

void BoundsCachingWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (m_forceUpdateAllAabbs || o->isActive()) updateBounds(*o);
  }
}

// What the base world's updateSingleAabb does, with the bounds kept for an unmoved object that
// does not sweep (the sweep widening is only for simulated bodies).
void BoundsCachingWorld::updateBounds(btCollisionObject& o) {
  Entry* e = entryOf(&o);
  const bool sweeps = getDispatchInfo().m_useContinuous && o.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
                      !o.isStaticOrKinematicObject();
  if (!e || sweeps) {
    updateSingleAabb(&o);
    return;
  }
  if (!e->boundsKnown || !samePose(e->boundsPose, o.getWorldTransform())) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    e->boundsMin = lo - threshold;
    e->boundsMax = hi + threshold;
    e->boundsPose = o.getWorldTransform();
    e->boundsKnown = true;
  }
  if (!o.isStaticObject() && (e->boundsMax - e->boundsMin).length2() >= btScalar(1e12)) {
    updateSingleAabb(&o);  // the base world's handling of a runaway object
    return;
  }
  getBroadphase()->setAabb(o.getBroadphaseHandle(), e->boundsMin, e->boundsMax, m_dispatcher1);
}

}  // namespace hd::physics
