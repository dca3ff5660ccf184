#include "engine/platform/desktop/app_lifecycle.hpp"

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/settings/settings_store.hpp"

namespace hd::platform {

void AppLifecycle::update(Engine& engine, bool focusLost, bool minimised, const std::function<void()>& onLeave) {
  const bool wasAway = away();
  const bool wasMinimised = minimised_;
  focusLost_ = focusLost;
  minimised_ = minimised;
  if (minimised_ != wasMinimised) engine.ads().reportAppState(minimised_ ? AppState::Background : AppState::Foreground);
  if (away() == wasAway) return;
  if (away()) {
    if (onLeave) onLeave();
    engine.sendApplicationPause(true);
    engine.settings().flush();
  } else {
    engine.sendApplicationPause(false);
  }
}

}  // namespace hd::platform
