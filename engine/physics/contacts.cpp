/*
 * Passes each contact to the components of both objects, the first argument's side before the
 * second's, giving each side the opposite collider. Nothing is stored or filtered here, so a
 * contact reported twice is told twice.
 */
#include "engine/physics/contacts.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/collider.hpp"

namespace hd {

void reportTriggerEnter(Collider& trigger, Collider& other) {
  engine().tellComponents(trigger.gameObject(), [&](Component& c) { c.onTriggerEnter(other); });
  engine().tellComponents(other.gameObject(), [&](Component& c) { c.onTriggerEnter(trigger); });
}

void reportTriggerExit(Collider& trigger, Collider& other) {
  engine().tellComponents(trigger.gameObject(), [&](Component& c) { c.onTriggerExit(other); });
  engine().tellComponents(other.gameObject(), [&](Component& c) { c.onTriggerExit(trigger); });
}

void reportCollision(Collider& a, Collider& b) {
  engine().tellComponents(a.gameObject(), [&](Component& c) { c.onCollisionEnter(b); });
  engine().tellComponents(b.gameObject(), [&](Component& c) { c.onCollisionEnter(a); });
}

// Takes the object rather than its collider, since only the collider that left is passed on.
void tellTriggerExit(GameObject& o, Collider& other) {
  engine().tellComponents(&o, [&](Component& c) { c.onTriggerExit(other); });
}

}  // namespace hd
