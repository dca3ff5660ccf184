#pragma once
// Wires the game into the engine: registers every class of the game with the reflection
// tables and the content folder's scenes and prefabs. The front ends and tests call this.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/scene_file.hpp"
#include "engine/scenario/scenario_runner.hpp"
#include "game/game_types.hpp"

namespace hd {
class Engine;
}

namespace game {

// The scene a player starts in.
inline constexpr const char* kBootScene = "Boot";

struct ContentFolder {
  std::filesystem::path path;
  std::string from;  // what chose it: "HEARTHDAY_CONTENT", "installed beside the program", "the source tree"
};
// $HEARTHDAY_CONTENT if set; else the installed content beside the executable
// (<prefix>/bin/../share/hearthday) when it is there; else the content folder of the source tree.
ContentFolder findContentFolder();
std::filesystem::path contentDir();
// "" when the content folder holds the game's scenes, else a message saying which folder was
// looked in, why there, and what to do.
std::string contentFolderProblem();
// Registers the content folder's scenes and prefabs; the files that could not be read.
std::vector<hd::ContentError> prepareEngine(hd::Engine& engine);
// The keep-alive service objects the boot scene leaves behind (the analytics facade and the
// ads coordinator).
void addServiceObjects(hd::Engine& engine);
// What scenario scripts need to start the game.
hd::ScenarioSetup scenarioSetup();

}  // namespace game
