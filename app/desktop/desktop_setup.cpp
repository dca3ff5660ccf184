/*
 * Translates the play options into the desktop session's options and sets the sandbox ads for a
 * desktop player. Windowed and offscreen runs share both functions, so they differ only where the
 * offscreen flag is read.
 */
#include "app/desktop/desktop_setup.hpp"

#include "app/app_modes.hpp"
#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/services/data_folder.hpp"
#include "game/ad_pacing.hpp"
#include "game/game_setup.hpp"

namespace app {

namespace {
constexpr double kRewardCountdownSeconds = 5;
}

hd::platform::DesktopOptions desktopOptions(const PlayOptions& options, bool offscreen) {
  hd::platform::DesktopOptions d;
  d.window.width = options.width;
  d.window.height = options.height;
  // Offscreen overrides a fullscreen request.
  d.window.fullscreen = options.fullscreen && !offscreen;
  d.window.hidden = offscreen;
  d.window.vsync = !offscreen;
  d.fontDir = game::contentDir() / "fonts";
  d.iconFile = game::contentDir() / "icons" / "hearthday-128.png";
  d.screenshotDir = hd::userDataFolder() / "screenshots";
  d.uiScale = options.uiScale;
  d.renderScale = options.renderScale;
  // A width of 1280 may be typed or the default; only these flags tell which, so that typed values
  // can hold over stored preferences.
  d.sizeGiven = options.sizeGiven;
  d.fullscreenGiven = options.fullscreenGiven;
  d.uiScaleGiven = options.uiScaleGiven;
  return d;
}

void useDesktopAds(hd::Engine& engine) {
  hd::SandboxSettings& sandbox = engine.service<hd::AdsService>().sandbox();
  sandbox.autoClose = false;
  sandbox.rewardCountdownSeconds = kRewardCountdownSeconds;
  game::applyStoredAdPacing(engine);
}

}  // namespace app
