/*
 * Shows a hidden panel whose label counts from zero to 450 over one second, and checks the label's
 * text as frames pass. Each test starts from the same inactive panel: activating it starts the
 * count, running frames moves it along, and deactivating it early puts the full amount on the
 * label.
 */
#include "gameplay/CoinCounter.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace {

// The completion panel's reward line, hidden until a test shows it.
class CoinCounterTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
    panel = e().createObject("CompletePenal");
    // Hidden before the counter is added, so the count starts when a test shows the panel and not
    // during setup.
    panel->setActive(false);
    hd::GameObject* reward = e().createObject("Reward", panel);
    label = reward->addComponent<hd::Text>();
    label->text = "+450 coins";
    counter = reward->addComponent<CoinCounter>();
    counter->amount = 450;
    counter->seconds = 1;
  }
  hd::GameObject* panel = nullptr;
  hd::Text* label = nullptr;
  CoinCounter* counter = nullptr;
};

TEST_F(CoinCounterTest, CountsUpFromNothingAndLandsOnTheAmountExactly) {
  panel->setActive(true);
  EXPECT_EQ(label->text, "+0 coins");
  int last = 0;
  // One second is 60 frames here, so 59 leave the count just short and the next one lands it.
  for (int i = 0; i < 59; ++i) {
    frames(1);
    EXPECT_GE(counter->shown(), last) << "it never counts down";
    last = counter->shown();
  }
  EXPECT_GT(last, 0);
  EXPECT_LT(last, 450) << "a frame before its end, though it has slowed to the last few";
  EXPECT_GT(last, 440);
  frames(1);
  EXPECT_EQ(label->text, "+450 coins");
  frames(60);
  EXPECT_EQ(label->text, "+450 coins");
}

TEST_F(CoinCounterTest, RunsOnRealTimeWhileTheGameIsFrozen) {
  e().time().timeScale = 0;
  panel->setActive(true);
  frames(60);
  EXPECT_EQ(label->text, "+450 coins");
}

TEST_F(CoinCounterTest, CountsAgainEachTimeThePanelComesUp) {
  panel->setActive(true);
  frames(60);
  panel->setActive(false);
  panel->setActive(true);
  EXPECT_EQ(label->text, "+0 coins");
  // Half of the count, so the full amount here would mean it had not restarted.
  frames(30);
  EXPECT_NE(label->text, "+450 coins");
}

TEST_F(CoinCounterTest, HiddenBeforeItLandedTheLabelStillSaysTheAmount) {
  panel->setActive(true);
  frames(10);
  panel->setActive(false);
  EXPECT_EQ(label->text, "+450 coins");
  frames(120);
  EXPECT_EQ(label->text, "+450 coins") << "a stopped count writes nothing more";
}

}  // namespace
