/*
 * Prepares an engine for the game: picks the content folder, registers types and content, and
 * creates the objects that survive scene changes. contentDir() and contentFolderProblem() both go
 * through findContentFolder(), so the folder that is checked and the one that is loaded are chosen
 * by the same rule. scenarioSetup() bundles the steps for the scenario runner.
 */
#include "game/game_setup.hpp"

#include <cstdlib>
#include <system_error>

#include "engine/content/content_library.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/resources.hpp"
#include "engine/services/executable_folder.hpp"

namespace game {

ContentFolder findContentFolder() {
  // An empty variable counts as unset. A set one wins without a look at the folder, so a wrong
  // path shows up in contentFolderProblem() rather than falling through to the next choice.
  if (const char* dir = std::getenv("HEARTHDAY_CONTENT"); dir && *dir) return {dir, "HEARTHDAY_CONTENT"};
  if (const std::filesystem::path bin = hd::executableFolder(); !bin.empty()) {
    const std::filesystem::path installed = (bin / HD_CONTENT_FROM_BINARY).lexically_normal();
    std::error_code ec;
    // With the error code a missing folder yields false instead of an exception.
    if (std::filesystem::is_directory(installed / "scenes", ec)) return {installed, "installed beside the program"};
  }
  return {HD_CONTENT_DIR, "the source tree"};
}

std::filesystem::path contentDir() { return findContentFolder().path; }

std::string contentFolderProblem() {
  const ContentFolder folder = findContentFolder();
  std::error_code ec;
  if (std::filesystem::is_directory(folder.path / "scenes", ec)) return "";
  return "the game's content is not in " + folder.path.string() + " (" + folder.from +
         "): it has no scenes/ folder. Set HEARTHDAY_CONTENT to the content folder, or install the game again.";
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
    // Content errors are logged and do not stop the setup.
    for (const auto& err : prepareEngine(e)) e.log().error(err.describe());
  };
  setup.addServiceObjects = addServiceObjects;
  setup.bootScene = kBootScene;
  return setup;
}

}  // namespace game
