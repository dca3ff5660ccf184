/*
 * Finds and caches the scene's wheel settings for its callers, formats coin amounts in the
 * engine's current culture and registers the tunable fields by name; the cached pointer serves
 * later lookups until its object is destroyed.
 */
#include "rewards/FortuneWheelConfig.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

using hd::engine;

void FortuneWheelConfig::onDestroy() {
  // A config of an unloaded scene must not outlive it.
  if (instance == this) instance = nullptr;
}

FortuneWheelConfig* FortuneWheelConfig::Instance() {
  // Searches only while nothing is cached and an engine exists, so a call without an engine
  // returns null and a search that found nothing is repeated at the next call.
  if (!instance && hd::Engine::exists()) instance = engine().findObjectOfType<FortuneWheelConfig>(true);
  return instance;
}

std::string FortuneWheelConfig::GetValueFormated(int value) const { return engine().culture().formatN0(value); }

void FortuneWheelConfig::reflect() {
  hd::TypeRegistry::global()
      .add<FortuneWheelConfig>("FortuneWheelConfig")
      .base<hd::Component>()
      .staticField("Instance", &FortuneWheelConfig::instance)
      .field("prizes", &FortuneWheelConfig::prizes)
      .field("tingSound", &FortuneWheelConfig::tingSound)
      .field("speedMultiplier", &FortuneWheelConfig::speedMultiplier)
      .field("duration", &FortuneWheelConfig::duration)
      .field("illuminatiDots", &FortuneWheelConfig::illuminatiDots)
      .field("animationCurve", &FortuneWheelConfig::animationCurve)
      .field("tingLength", &FortuneWheelConfig::tingLength);
}
