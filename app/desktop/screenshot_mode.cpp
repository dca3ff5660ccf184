// `hearthday --screenshot FILE`: the game as a scenario session sets it up (a fresh in-memory
// store, the scripted clock, seed 1), optional scenario commands, then frames of 1/60 s drawn
// offscreen and the last one written as a PNG. The same arguments give the same picture.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/app_modes.hpp"
#include "app/desktop/desktop_setup.hpp"
#include "engine/core/engine.hpp"
#include "engine/scenario/scenario_session.hpp"
#include "engine/scenario/script_error.hpp"
#include "engine/scenario/script_parser.hpp"
#include "engine/services/log.hpp"
#include "game/game_setup.hpp"

namespace app {

namespace {

constexpr double kFrameTime = 1.0 / 60;

bool startsTheGame(const hd::ParsedScript& script) {
  for (const hd::Command& c : script.commands)
    if (c.op == hd::Op::Boot || c.op == hd::Op::Scene) return true;
  return false;
}

}  // namespace

std::unique_ptr<hd::ScenarioSession> stageScreenshot(const std::string& scene, const hd::ParsedScript& script,
                                                     const std::string& scriptName) {
  const hd::ScenarioSetup setup = game::scenarioSetup();
  auto game = std::make_unique<hd::ScenarioSession>(setup);
  try {
    useDesktopAds(game->engine());
    if (!scene.empty()) {
      if (scene == setup.bootScene) game->boot();
      else game->loadScene(scene);
    } else if (!startsTheGame(script)) {
      game->boot();
    }
    // A failed expectation is reported and the picture still taken; `restart` keeps the ads' settings.
    for (const hd::Command& c : script.commands)
      if (auto failed = hd::runCommand(*game, c)) std::cerr << scriptName << ":" << c.line << ": " << *failed << "\n";
  } catch (const std::exception& e) {
    std::cerr << (scriptName.empty() ? std::string("the game") : scriptName) << ": " << e.what() << "\n";
    return nullptr;
  }
  return game;
}

int runScreenshot(const PlayOptions& options) {
  const std::filesystem::path out = options.screenshot;
  if (out.has_parent_path() && !std::filesystem::is_directory(out.parent_path())) {
    std::cerr << "cannot write " << out.string() << ": the folder " << out.parent_path().string()
              << " does not exist\n";
    return 1;
  }
  hd::ParsedScript script;
  if (!options.script.empty()) {
    std::ifstream in(options.script);
    if (!in) {
      std::cerr << options.script << ": cannot be opened\n";
      return 1;
    }
    script = hd::parseScript(in);
    for (const hd::ParseError& e : script.errors) std::cerr << options.script << ":" << e.line << ": " << e.message << "\n";
    if (!script.errors.empty()) return 1;
  }

  // Without a display of its own the picture comes from an offscreen EGL surface.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto session = hd::platform::DesktopSession::open(desktopOptions(options, true), error);
  if (!session) {
    std::cerr << "cannot render: " << error << "\n";
    return kNoWindowExitCode;
  }
  std::cout << "Drawing with " << session->window().describe() << std::endl;

  auto game = stageScreenshot(options.scene, script, options.script);
  if (!game) return 1;
  int status = 0;

  const hd::platform::RgbaImage image =
      session->renderFrames(game->engine(), options.frames > 0 ? options.frames : 1, kFrameTime);
  for (const hd::LogLine& l : game->engine().log().captured())
    if (l.level == hd::LogLevel::Error) std::cerr << "error: " << l.text << "\n";
  if (std::string e = hd::platform::writePng(out, image); !e.empty()) {
    std::cerr << e << "\n";
    status = 1;
  }
  return status;
}

}  // namespace app
