#include "game/game_setup.hpp"

#include <cstdlib>

#include "engine/content/content_library.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/resources.hpp"

namespace game {

std::filesystem::path contentDir() {
  if (const char* dir = std::getenv("HEARTHDAY_CONTENT"); dir && *dir) return dir;
  return HD_CONTENT_DIR;
}

std::vector<hd::ContentError> prepareEngine(hd::Engine& engine) {
  registerGameTypes();
  std::vector<hd::ContentError> errors = hd::registerContent(engine, contentDir());
  // The menu is loaded by two names.
  engine.scenes().registerAlias("Menu", "MainMenu");
  return errors;
}

void addServiceObjects(hd::Engine& engine) {
  hd::Resources& resources = engine.resources();
  // The analytics facade first, so it has started before anything can send through it.
  if (hd::GameObject* analytics = resources.instantiate(resources.load("Analytics"))) engine.dontDestroyOnLoad(analytics);
  if (hd::GameObject* ads = resources.instantiate(resources.load("AdsCoordinator"))) engine.dontDestroyOnLoad(ads);
}

hd::ScenarioSetup scenarioSetup() {
  hd::ScenarioSetup setup;
  setup.prepareEngine = [](hd::Engine& e) {
    for (const auto& err : prepareEngine(e)) e.log().error(err.describe());
  };
  setup.addServiceObjects = addServiceObjects;
  setup.bootScene = kBootScene;
  return setup;
}

}  // namespace game
