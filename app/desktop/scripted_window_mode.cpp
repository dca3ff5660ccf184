// `hearthday --set-up FILE` in a window: the game as a scenario session sets it up (a fresh
// in-memory store, the scripted clock, seed 1), the script's commands run to put it where it is
// wanted, and then the player plays on from there with the window's mouse and keys. It prints
// what the player sees change on standard output: the scene, and whether the walking view has
// a footstep guide in sight ("guide in sight NAME at X Y Z time T", "guide out of sight at X Y Z
// time T", T the seconds played), and where the player stands, each metre she moves ("player at
// X Y Z").
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/app_modes.hpp"
#include "app/desktop/desktop_setup.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/media/camera.hpp"
#include "engine/scenario/scenario_session.hpp"
#include "engine/scenario/script_parser.hpp"
#include "engine/vehicle/follow_camera.hpp"
#include "engine/vehicle/guide_sight.hpp"
#include "game/game_setup.hpp"

namespace app {

namespace {

// What the view shows of the guides, as one line: "" when nothing walks the player.
std::string guideLine(hd::Engine&) {
  hd::Camera* main = hd::Camera::main();
  auto* follow = main ? main->gameObject()->getComponent<hd::FollowCamera>() : nullptr;
  if (!follow) return "";
  const std::vector<std::string> seen = hd::guidesInSight(*main->gameObject());
  return seen.empty() ? "guide out of sight" : "guide in sight " + seen.front();
}

// Where the walking view's target stands, to the metre.
std::string whereLine() {
  hd::Camera* main = hd::Camera::main();
  auto* follow = main ? main->gameObject()->getComponent<hd::FollowCamera>() : nullptr;
  if (!follow || !follow->target) return "";
  const hd::Vec3 p = follow->target->transform().position();
  return fmt::format(" at {:.0f} {:.0f} {:.0f}", p.x, p.y, p.z);
}

}  // namespace

int runScriptedWindow(const PlayOptions& options) {
  std::ifstream in(options.setUp);
  if (!in) {
    std::cerr << options.setUp << ": cannot be opened\n";
    return 1;
  }
  const hd::ParsedScript script = hd::parseScript(in);
  for (const hd::ParseError& e : script.errors) std::cerr << options.setUp << ":" << e.line << ": " << e.message << "\n";
  if (!script.errors.empty()) return 1;

  std::string error;
  auto session = hd::platform::DesktopSession::open(desktopOptions(options, false), error);
  if (!session) {
    std::cerr << "Hearthday cannot open its window: " << error << "\n";
    return kNoWindowExitCode;
  }
  const hd::ScenarioSetup setup = game::scenarioSetup();
  auto game = std::make_unique<hd::ScenarioSession>(setup);
  try {
    useDesktopAds(game->engine());
    for (const hd::Command& c : script.commands)
      if (auto failed = hd::runCommand(*game, c)) {
        std::cerr << options.setUp << ":" << c.line << ": " << *failed << "\n";
        return 1;
      }
  } catch (const std::exception& e) {
    std::cerr << options.setUp << ": " << e.what() << "\n";
    return 1;
  }
  std::cout << "script done" << std::endl;

  std::string shownScene, shownGuide, shownWhere;
  session->afterFrame = [&](hd::Engine& e) {
    if (const std::string& now = e.scenes().activeSceneName(); now != shownScene) {
      shownScene = now;
      std::cout << "scene " << shownScene << std::endl;
    }
    if (std::string where = whereLine(); where != shownWhere) {
      shownWhere = std::move(where);
      if (!shownWhere.empty()) std::cout << "player" << shownWhere << std::endl;
    }
    if (std::string guide = guideLine(e); guide != shownGuide) {
      shownGuide = std::move(guide);
      if (!shownGuide.empty())
        std::cout << shownGuide << whereLine() << fmt::format(" time {:.2f}", e.time().unscaledTime) << std::endl;
    }
  };
  session->play(game->engine(), options.frames);
  return 0;
}

}  // namespace app
