#pragma once
// The dynamics world with one saving: an object that is not simulated and has not moved since
// its bounds were last worked out hands the broadphase the same bounds again instead of working
// them out anew. The broadphase still hears from every object each step, so what it does with
// them (and so every pair it finds, in its order) is what it would have done.
#include <btBulletDynamicsCommon.h>

namespace hd::physics {

class BoundsCachingWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override;

 private:
  void updateBounds(btCollisionObject& o);
};

}  // namespace hd::physics
