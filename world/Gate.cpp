/*
 * Passes trigger entries and exits on to the animator's IsOpen flag, whatever the collider;
 * without an animator it does nothing.
 */
#include "world/Gate.hpp"

#include "engine/core/reflection.hpp"
#include "engine/media/animator.hpp"

void Gate::onTriggerEnter(hd::Collider&) {
  if (anm) anm->setBool("IsOpen", true);
}

void Gate::onTriggerExit(hd::Collider&) {
  if (anm) anm->setBool("IsOpen", false);
}

void Gate::reflect() {
  hd::TypeRegistry::global().add<Gate>("Gate").base<hd::Component>().field("anm", &Gate::anm);
}
