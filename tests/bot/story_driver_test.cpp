// The autoplay bot on one short level, started in the gameplay scene: it walks up to the
// child's bed and gives the medicine through the action button, and when the marker cannot be
// reached it stops with a message that names the level, the step and where the body stands.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/settings/settings_store.hpp"
#include "bot/nav_graph.hpp"
#include "bot/story_driver.hpp"
#include "game/game_setup.hpp"
#include "tests/game/game_engine.hpp"

namespace {

constexpr int kMedicineLevel = 12;

class StoryDriverOnALevel : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = game::test::freshGameEngine(game::test::Services::BootLeftovers);
    engine_->settings().setInt("Levels", kMedicineLevel);
    engine_->settings().setInt("Level_Cleared_Count", kMedicineLevel);
    ASSERT_EQ(engine_->scenes().loadNow("Gameplay"), "");
    graph_ = game::NavGraph::load(game::contentDir() / "navigation" / "gameplay.json");
    game::StoryPlan plan;
    plan.firstLevel = plan.lastLevel = kMedicineLevel;
    bot_ = std::make_unique<game::StoryDriver>(graph_, plan);
  }
  void TearDown() override {
    bot_.reset();
    engine_.reset();
    hd::resetProcessState();
  }
  void play(double seconds) {
    for (int i = 0; i < int(seconds * 60) && !bot_->finished() && !bot_->failed(); ++i) {
      bot_->frame();
      engine_->frame(1.0 / 60);
    }
  }

  std::unique_ptr<hd::Engine> engine_;
  game::NavGraph graph_;
  std::unique_ptr<game::StoryDriver> bot_;
};

TEST_F(StoryDriverOnALevel, WalksToTheMarkerPressesTheButtonAndReachesTheCompletionPanel) {
  play(120);
  ASSERT_TRUE(bot_->finished()) << bot_->failure();
  ASSERT_EQ(bot_->results().size(), 1u);
  const game::LevelResult& r = bot_->results().front();
  EXPECT_EQ(r.level, kMedicineLevel);
  EXPECT_EQ(r.tasks, 1);
  EXPECT_GT(r.walked, 20.0f);  // from the lounge, up the stairs, to the bed
  EXPECT_EQ(r.clearedAfter, kMedicineLevel + 1);
  EXPECT_EQ(r.coinsAfter, 450);
  EXPECT_EQ(engine_->settings().getInt("Level_Cleared_Count", 0), kMedicineLevel + 1);
}

TEST_F(StoryDriverOnALevel, AMarkerOutOfReachStopsItWithWhereItIs) {
  engine_->frame(1.0 / 60);
  hd::GameObject* marker = engine_->findByName("Level13trigger", true);
  ASSERT_NE(marker, nullptr);
  marker->transform().setPosition(hd::Vec3(-110, 6.2f, 258));  // in the house's west wall
  play(60);
  ASSERT_TRUE(bot_->failed());
  const std::string& why = bot_->failure();
  EXPECT_EQ(why.rfind("level 12, step 1 (Level13trigger \"Dropmedicine\"), walking at (-96.0, 1.0, 260.0): "
                      "no walking route to the goal: ",
                      0),
            0u)
      << why;
}

}  // namespace
