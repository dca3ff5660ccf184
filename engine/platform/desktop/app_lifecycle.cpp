/*
 * Reduces SDL window events to a few changes and keeps three flags: focused, minimised and hidden.
 * handle() compares the state before and after each change, so the callback and the notices follow
 * transitions, not single events.
 */
#include "engine/platform/desktop/app_lifecycle.hpp"

#include <SDL.h>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/settings/settings_store.hpp"

namespace hd::platform {

std::optional<WindowChange> windowChangeOf(std::uint8_t sdlWindowEvent) {
  switch (sdlWindowEvent) {
    case SDL_WINDOWEVENT_FOCUS_LOST: return WindowChange::FocusLost;
    case SDL_WINDOWEVENT_FOCUS_GAINED: return WindowChange::FocusGained;
    case SDL_WINDOWEVENT_MINIMIZED: return WindowChange::Minimised;
    case SDL_WINDOWEVENT_RESTORED:
    // A maximised window is no longer minimised, so it counts as restored.
    case SDL_WINDOWEVENT_MAXIMIZED: return WindowChange::Restored;
    case SDL_WINDOWEVENT_HIDDEN: return WindowChange::Hidden;
    case SDL_WINDOWEVENT_SHOWN: return WindowChange::Shown;
    default: return std::nullopt;
  }
}

void AppLifecycle::handle(Engine& engine, WindowChange change, const std::function<void()>& onLeave) {
  // Both must be read before the flags change.
  const bool wasEngaged = engaged();
  const bool wasBackground = inBackground();
  switch (change) {
    case WindowChange::FocusLost: focused_ = false; break;
    // A window with the focus is on screen, whatever its restore event said or failed to say.
    case WindowChange::FocusGained: focused_ = true, minimised_ = false, hidden_ = false; break;
    case WindowChange::Minimised: minimised_ = true; break;
    case WindowChange::Restored: minimised_ = false; break;
    case WindowChange::Hidden: hidden_ = true; break;
    case WindowChange::Shown: hidden_ = false; break;
  }
  const bool turnedAway = wasEngaged && !engaged();
  // Minimising after alt-tab does not run this again, because the player was already away.
  if (turnedAway && onLeave) onLeave();
  // Hiding a window that is already minimised changes nothing here, so no second notice goes out.
  if (inBackground() != wasBackground) {
    engine.sendApplicationPause(inBackground());
    engine.service<hd::AdsService>().reportAppState(inBackground() ? AppState::Background : AppState::Foreground);
  }
  // Comes last, so settings stored by the callback or the notices are written as well.
  if (turnedAway || (inBackground() && !wasBackground)) engine.settings().flush();
}

}  // namespace hd::platform
