/*
 * Passes each 2D collision of a peg on to the fortune wheel, which plays the tick sound.
 */
#include "rewards/DotForSound.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/image.hpp"
#include "rewards/FortuneWheel.hpp"

void DotForSound::awake() {
  if (!pointSprite) pointSprite = gameObject()->getComponent<hd::Image>();
}

// Without a wheel the strike is ignored; which collider struck makes no difference.
void DotForSound::onCollisionEnter2D(hd::Collider2D&) {
  if (FortuneWheel* wheel = FortuneWheel::Instance()) wheel->HitStart(pointSprite);
}

void DotForSound::reflect() {
  hd::TypeRegistry::global()
      .add<DotForSound>("DotForSound")
      .base<hd::Component>()
      .field("pointSprite", &DotForSound::pointSprite);
}
