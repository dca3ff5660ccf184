/*
 * Carries the stored full-screen ad cap into the ads service's sandbox settings, with the default
 * standing in for a negative value.
 */
#include "game/ad_pacing.hpp"

#include <fmt/format.h>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"
#include "frontend/SettingsKeys.hpp"

namespace game {

double storedFullScreenAdCap(hd::Engine& engine) {
  const int stored = keys::FullScreenAdCapSeconds.get();
  // Zero is valid, so just values below it reach the log. The store is not corrected, and a later
  // call logs again.
  if (stored >= 0) return stored;
  engine.log().error(fmt::format("The stored {} is {}; a cap cannot be negative, so full-screen ads keep {} s apart",
                                 keys::FullScreenAdCapSeconds.name, stored,
                                 keys::FullScreenAdCapSeconds.defaultValue));
  return keys::FullScreenAdCapSeconds.defaultValue;
}

void applyStoredAdPacing(hd::Engine& engine) {
  engine.service<hd::AdsService>().sandbox().fullScreenCapSeconds = storedFullScreenAdCap(engine);
}

}  // namespace game
