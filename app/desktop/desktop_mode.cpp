// `hearthday` in a window: the player's own game, kept in the per-user data folder.
#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/app_modes.hpp"
#include "app/desktop/desktop_setup.hpp"
#include "engine/ads_sdk/ads_service.hpp"
#include "engine/analytics_sdk/analytics_service.hpp"
#include "engine/analytics_sdk/event_journal.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/engine_types.hpp"
#include "engine/platform/audio/audio_output.hpp"
#include "engine/services/data_folder.hpp"
#include "engine/settings/settings_store.hpp"
#include "game/game_setup.hpp"
#include "engine/modules/engine_modules.hpp"

namespace app {

int runDesktop(const PlayOptions& options) {
  if (!options.screenshot.empty()) return runScreenshot(options);
  if (!options.setUp.empty()) return runScriptedWindow(options);
  std::string error;
  auto session = hd::platform::DesktopSession::open(desktopOptions(options, false), error);
  if (!session) {
    std::cerr << "Hearthday cannot open its window: " << error << "\n"
              << "To play without a window: hearthday --headless\n";
    return kNoWindowExitCode;
  }

  hd::registerEngineTypes();
  hd::resetProcessState();
  const std::filesystem::path data = hd::userDataFolder();
  hd::Log openingLog;
  openingLog.setEchoToStderr(false);  // echoed once the game's log takes the lines over
  hd::EngineConfig config;
  config.settings = hd::SettingsStore::openFile(data / "settings.db", openingLog);
  auto engine = hd::makeEngine(config);
  engine->settings().setLog(engine->log());
  engine->log().openFile(data / "hearthday.log");
  // What opening the store found (a file set aside, saving off) belongs in the game's log too.
  for (const hd::LogLine& line : openingLog.captured()) engine->log().write(line.level, line.text);
  engine->service<hd::AnalyticsService>().journal().openFile(hd::EventJournal::defaultFile());
  engine->log().info("Drawing with " + session->window().describe());
  if (const std::string& why = session->iconProblem(); !why.empty())
    engine->log().error("The window has no icon: " + why);
  engine->app().urlOpener = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
  useDesktopAds(*engine);

  hd::ScenarioSetup setup = game::scenarioSetup();
  setup.prepareEngine(*engine);
  std::string start = options.scene.empty() ? setup.bootScene : options.scene;
  // Started past the boot scene, the game still has the services the boot scene leaves.
  if (start != setup.bootScene && setup.addServiceObjects) setup.addServiceObjects(*engine);
  if (std::string e = engine->scenes().loadNow(start); !e.empty()) {
    std::cerr << "Hearthday cannot start in scene '" << start << "': " << e << "\n";
    return 1;
  }

  // The one place the desktop's sound is fed.
  hd::platform::AudioOutput audio;
  audio.open(engine->log(), game::contentDir() / "sounds");
  // What the player sees change, on standard output: the scene, and sample ads coming and going.
  std::string shownScene;
  bool adShown = false;
  session->afterFrame = [&](hd::Engine& e) {
    audio.update(e);
    if (const std::string& now = e.scenes().activeSceneName(); now != shownScene) {
      shownScene = now;
      std::cout << "scene " << shownScene << std::endl;
    }
    const auto ad = e.service<hd::AdsService>().screen().view();
    if (const bool open = ad && ad->open; open != adShown) {
      adShown = open;
      std::cout << (open ? std::string("sample ad: ") + hd::adFormatName(ad->format) : std::string("sample ad closed"))
                << std::endl;
    }
  };
  session->play(*engine, options.frames);
  audio.close();
  engine->settings().flush();
  return 0;
}

}  // namespace app
