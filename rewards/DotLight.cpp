/*
 * Holds the image whose sprite the fortune wheel swaps, taking the one on its own object when none
 * is set.
 */
#include "rewards/DotLight.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/image.hpp"

void DotLight::awake() {
  if (!spRend) spRend = gameObject()->getComponent<hd::Image>();
}

void DotLight::reflect() {
  hd::TypeRegistry::global().add<DotLight>("DotLight").base<hd::Component>().field("spRend", &DotLight::spRend);
}
