// The gameplay scene's own rules: references set, a level list entry per level, first markers
// shown, trigger tags known.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "game/game_setup.hpp"
#include "game/level_content_check.hpp"
#include "frontend/LevelCount.hpp"
#include "gameplay/Level_Manager.hpp"
#include "gameplay/PlayerHandler.hpp"
#include "tests/game/game_engine.hpp"

namespace {

// Each test loads the real scene, spoils one thing in it in memory, and expects the checker to
// name that thing.
class LevelContentCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = game::test::freshGameEngine(game::test::Services::None);
    // loadNow returns an error text, empty on success. A fatal failure here keeps the test body
    // from running.
    ASSERT_EQ(engine_->scenes().loadNow("Gameplay"), "");
  }
  void TearDown() override {
    engine_.reset();
    hd::resetProcessState();
  }
  // Runs the checker anew on the live scene, so call it after the change under test. One problem
  // per line; empty means none.
  std::string report() {
    std::string out;
    for (const auto& p : game::checkLevelContent(*engine_)) out += p + "\n";
    return out;
  }
  hd::GameObject* named(const char* name) { return engine_->findByName(name, true); }
  std::unique_ptr<hd::Engine> engine_;
};

TEST_F(LevelContentCheck, TheGameplaySceneIsSound) { EXPECT_EQ(report(), ""); }

TEST_F(LevelContentCheck, AHiddenFirstMarkerIsReported) {
  // Level numbers in the report count from 0, so the marker named for level 6 belongs to level 5.
  named("Level6TriggerPoint1")->setActive(false);
  EXPECT_NE(report().find("level 5: Level6TriggerPoint1 must be shown when the level starts"), std::string::npos);
}

TEST_F(LevelContentCheck, ATriggerWithAnUnknownTagIsReported) {
  named("Level3TriggerPoint2")->setTag("Washdish");
  EXPECT_NE(report().find("trigger tag \"Washdish\""), std::string::npos);
}

TEST_F(LevelContentCheck, ALevelListShortOfTheStoryIsReported) {
  auto* manager = engine_->findObjectOfType<Level_Manager>(true);
  ASSERT_NE(manager, nullptr);
  // Only this list is shortened, leaving it one entry below kLevelCount.
  manager->StartPosition.pop_back();
  const std::string r = report();
  EXPECT_NE(r.find("Level_Manager.StartPosition has " + std::to_string(kLevelCount - 1) + " entries; the story has " +
                   std::to_string(kLevelCount) + " levels"),
            std::string::npos)
      << r;
  // The list that was left whole must not be reported along with the short one.
  EXPECT_EQ(r.find("Level_Manager.Levels"), std::string::npos) << r;
}

TEST_F(LevelContentCheck, AMissingMarkerIsReported) {
  // As if the scene had left the reference out.
  auto* handler = engine_->findObjectOfType<PlayerHandler>(true);
  // An empty Value clears the reference through reflection; set returns an error text, empty on
  // success.
  ASSERT_EQ(handler->typeInfo().findField("TriggerPoint1")->set(*handler, hd::Value()), "");
  const std::string r = report();
  EXPECT_NE(r.find("PlayerHandler.TriggerPoint1 is not set"), std::string::npos) << r;
  // The one cleared field is reported twice: as an unset reference, and as the marker level 0
  // needs.
  EXPECT_NE(r.find("level 0: TriggerPoint1 is missing"), std::string::npos) << r;
}

}  // namespace
