/*
 * Plays the bot's story in the page, a slice per animation frame, and reports the outcome. start()
 * opens the session and the story run, frame() steps the story until the slice is used up and
 * draws one frame, and finish() prints, saves and reports once the story ends. A separate function
 * reads the stored progress back without playing.
 */
#include "app/web/web_autoplay.hpp"

#include <fmt/format.h>

#include <iostream>
#include <system_error>

#include "app/app_modes.hpp"
#include "app/desktop/desktop_setup.hpp"
#include "app/web/browser_page.hpp"
#include "engine/core/engine.hpp"
#include "engine/services/log.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/sqlite_settings_backend.hpp"
#include "frontend/SettingsKeys.hpp"

namespace app::web {

namespace {
// At 60 Hz an animation frame lasts about 16.7 ms, which leaves under 5 ms for drawing and the
// browser.
constexpr double kSliceMilliseconds = 12;  // of each animation frame, for the story's own frames
}

std::unique_ptr<WebAutoplay> WebAutoplay::start(const std::filesystem::path& folder, std::string& error) {
  std::unique_ptr<WebAutoplay> a(new WebAutoplay());
  a->session_ = hd::platform::DesktopSession::open(desktopOptions(PlayOptions{}, false), error);
  if (!a->session_) return nullptr;
  std::error_code ec;
  // Must come before the StoryRun is made on this folder. With the error code a failure does not
  // throw.
  std::filesystem::remove_all(folder, ec);  // autoplay starts from an empty store
  a->options_.folder = folder;
  game::printHeader(a->options_, std::cout);
  a->run_ = std::make_unique<game::StoryRun>(a->options_, &std::cout);
  if (!a->run_->start()) {
    error = a->run_->outcome().failure;
    return nullptr;
  }
  return a;
}

bool WebAutoplay::frame() {
  if (!run_) return false;
  // The clock is looked at between steps, so one long step can run past the end of the slice.
  const double sliceEnd = BrowserPage::pageMilliseconds() + kSliceMilliseconds;
  while (run_->goesOn() && BrowserPage::pageMilliseconds() < sliceEnd) run_->step();
  if (run_->goesOn()) {
    // The last frame of the slice is drawn.
    run_->decide();
    session_->renderFrames(run_->engine(), 1, options_.frameTime, false);
    if (!firstFrameReported_) {
      firstFrameReported_ = true;
      BrowserPage::report("firstFrameMs", fmt::format("{:.1f}", BrowserPage::pageMilliseconds()));
    }
    return true;
  }
  finish();
  return false;
}

// `r` refers to what the run returned, so the run is released last. With run_ empty, a later
// frame() returns false at once.
void WebAutoplay::finish() {
  const game::AutoplayOutcome& r = run_->finish();
  const int status = game::printOutcome(r, std::cout);
  BrowserPage::saveStorage();
  // Doubled braces are fmt's way to write a literal one.
  BrowserPage::report(
      "autoplay",
      fmt::format(R"({{"ok": {}, "completions": {}, "cleared": {}, "coins": {}, "expectedCleared": {}, )"
                  R"("expectedCoins": {}, "gameSeconds": {:.1f}, "wallSeconds": {:.2f}, "frames": {}, "status": {}}})",
                  r.ok ? "true" : "false", r.levels.size(), r.cleared, r.coins, r.expectedCleared, r.expectedCoins,
                  r.gameSeconds, r.wallSeconds, r.frames, status));
  run_.reset();
}

// Reports null when there is no store. The page calls this before it starts the autoplay, which
// empties the same folder, so `?stored&autoplay` shows the earlier run's figures.
void reportStoredProgress(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::exists(folder / "settings.db", ec)) {
    BrowserPage::report("stored", "null");
    return;
  }
  hd::Log log;
  log.setEchoToStderr(false);
  hd::SqliteSettingsBackend::Options readOnly;
  // Read-only, so that looking at the store does not change it.
  readOnly.readOnly = true;
  hd::SettingsStore stored(hd::SqliteSettingsBackend::open(folder / "settings.db", log, readOnly), log);
  BrowserPage::report("stored", fmt::format(R"({{"cleared": {}, "coins": {}}})",
                                            stored.getInt(keys::Level_Cleared_Count.name),
                                            stored.getInt(keys::Coins.name)));
}

}  // namespace app::web
