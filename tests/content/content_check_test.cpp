// Loads every scene and prefab of the game's content folder, as the game would.
#include <gtest/gtest.h>

#include "engine/content/content_library.hpp"
#include "game/game_setup.hpp"

namespace {

TEST(ContentCheck, EverySceneAndPrefabBuildsWithoutErrors) {
  game::registerGameTypes();
  std::vector<hd::ContentError> errors = hd::checkContent(game::contentDir());
  std::string report;
  for (const auto& e : errors) report += e.describe() + "\n";
  EXPECT_TRUE(errors.empty()) << report;
}

}  // namespace
