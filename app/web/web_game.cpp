/*
 * Runs the player's game in the page, one call per animation frame. start() opens the drawing
 * session, then the settings, the engine and the first scene, and hands the engine to the session.
 * Each frame() plays, updates the sound, saves if the store was written to and reports to the
 * page. The store's write count links play and saving: a difference from the last saved count
 * means there is progress to keep.
 */
#include "app/web/web_game.hpp"

#include <fmt/format.h>

#include <iostream>

#include "app/app_modes.hpp"
#include "app/desktop/desktop_setup.hpp"
#include "app/web/browser_page.hpp"
#include "engine/analytics_sdk/analytics_service.hpp"
#include "engine/analytics_sdk/event_journal.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/engine_types.hpp"
#include "engine/modules/engine_modules.hpp"
#include "engine/settings/settings_store.hpp"
#include "game/game_setup.hpp"

namespace app::web {

std::unique_ptr<WebGame> WebGame::start(const std::filesystem::path& dataFolder, const std::string& scene,
                                        std::string& error) {
  std::unique_ptr<WebGame> g(new WebGame());
  PlayOptions play;
  g->session_ = hd::platform::DesktopSession::open(desktopOptions(play, false), error);
  if (!g->session_) return nullptr;
  hd::registerEngineTypes();
  hd::resetProcessState();
  // The settings are needed to make the engine, whose log does not exist yet; their messages wait
  // here and are replayed below.
  hd::Log openingLog;
  openingLog.setEchoToStderr(false);
  hd::EngineConfig config;
  config.settings = hd::SettingsStore::openFile(dataFolder / "settings.db", openingLog);
  g->engine_ = hd::makeEngine(config);
  hd::Engine& engine = *g->engine_;
  // The store was opened with openingLog, which is gone when start() returns, so it is moved to
  // the engine's log.
  engine.settings().setLog(engine.log());
  // Opened before the replay, so the opening lines reach the file too.
  engine.log().openFile(dataFolder / "hearthday.log");
  for (const hd::LogLine& line : openingLog.captured()) engine.log().write(line.level, line.text);
  engine.service<hd::AnalyticsService>().journal().openFile(hd::EventJournal::defaultFile());
  engine.log().info("Drawing with " + g->session_->window().describe());
  useDesktopAds(engine);
  hd::ScenarioSetup setup = game::scenarioSetup();
  setup.prepareEngine(engine);
  const std::string first = scene.empty() ? setup.bootScene : scene;
  // Starting elsewhere than in the boot scene skips the service objects it would leave, so they
  // are added by hand.
  if (first != setup.bootScene && setup.addServiceObjects) setup.addServiceObjects(engine);
  // An empty string means the scene loaded.
  if (std::string e = engine.scenes().loadNow(first); !e.empty()) {
    error = "cannot start in scene '" + first + "': " + e;
    return nullptr;
  }
  g->audio_.open(engine.log());
  // Counted after loading, so keepProgress() waits for a write made after this point.
  g->savedWrites_ = engine.settings().writeCount();
  g->session_->startPlaying(engine);
  return g;
}

// A start() that fails halfway also ends here, possibly without a session or an engine, hence the
// test. Playing stops while both still exist.
WebGame::~WebGame() {
  if (session_ && engine_) session_->stopPlaying(*engine_);
  audio_.close();
}

bool WebGame::frame() {
  hd::Engine& engine = *engine_;
  if (!session_->playing(engine)) return false;
  // While held, events are answered but no frame is played, and true keeps the page's loop going.
  if (session_->held(engine)) {
    session_->answerEvents(engine);
    return true;
  }
  session_->playFrame(engine);
  audio_.update(engine);
  keepProgress();
  reportFrame();
  return true;
}

// A frame that wrote to the store is followed by a save into the browser's storage.
void WebGame::keepProgress() {
  hd::SettingsStore& store = engine_->settings();
  // With 10 writes saved and 3 more in a frame, 13 differs from 10 and one save follows. During a
  // batch the difference remains, so the save happens once the batch is over.
  if (store.writeCount() != savedWrites_ && !store.inBatch()) {
    savedWrites_ = store.writeCount();
    // Flushed first, so that the files hold the new values when the browser copies them.
    store.flush();
    BrowserPage::saveStorage();
  }
  // Asked on every frame until shown, because storage can also be given up later, after repeated
  // failed saves.
  if (!refusalShown_ && !BrowserPage::storageKept()) {
    refusalShown_ = true;
    const char* text = "This browser does not keep the game's storage (a private window?): progress is kept only "
                       "until the page closes.";
    engine_->log().error(text);
    std::cerr << text << '\n';
  }
}

void WebGame::reportFrame() {
  const double now = BrowserPage::pageMilliseconds();
  if (!firstFrameReported_) {
    firstFrameReported_ = true;
    BrowserPage::report("firstFrameMs", fmt::format("{:.1f}", now));
  }
  // shownScene_ starts empty, so the first named scene is reported, and after that just the
  // changes.
  if (const std::string& scene = engine_->scenes().activeSceneName(); scene != shownScene_) {
    shownScene_ = scene;
    BrowserPage::report("scene", BrowserPage::jsonText(scene));
  }
  // At most one report a second: after one at 1500 ms the next comes at 2500 ms or later.
  if (now - lastReport_ >= 1000) {
    lastReport_ = now;
    BrowserPage::report("fps", fmt::format("{:.1f}", session_->framesPerSecond()));
  }
}

}  // namespace app::web
