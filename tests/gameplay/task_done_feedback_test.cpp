/*
 * Checks that showing the task-done panel starts a slide from below up to its resting place and
 * plays a sparkle at the last task marker. The fixture leaves the panel hidden with its fields
 * filled in, so each test starts the feedback itself through setActive(true). The marker's place
 * reaches the feedback through the PlayerHandler::Instance static.
 */
#include "gameplay/TaskDoneFeedback.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/media/particle_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/game_setup.hpp"
#include "gameplay/PlayerHandler.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace {

// The task-done panel with its feedback, the sparkle in the world, and a task dispatcher that
// knows where the last task's marker stood.
class TaskDoneFeedbackTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
    handler = e().createObject("GameManager")->addComponent<PlayerHandler>();
    PlayerHandler::Instance = handler;
    hd::GameObject* world = e().createObject("TaskSparkle");
    world->setActive(false);  // fields first, as content sets them
    sparkle = world->addComponent<hd::ParticleSystem>();
    // With this off, a playing sparkle can only come from the feedback, not from world becoming
    // active below.
    sparkle->playOnAwake = false;
    sparkle->duration = 0.8f;
    world->setActive(true);
    panel = e().createObject("TaskDonePanel");
    panel->setActive(false);
    rect = panel->addComponent<hd::RectTransform>();
    rect->anchoredPosition = hd::Vec2(0, 40);
    feedback = panel->addComponent<TaskDoneFeedback>();
    feedback->sparkle = sparkle;
    feedback->slideSeconds = 0.5f;
    feedback->slideDistance = 200;
  }
  void TearDown() override {
    // The static outlives the fixture, so it is cleared before the engine goes down and leaves no
    // stale pointer for the next test.
    PlayerHandler::Instance = nullptr;
    hd::test::EngineTest::TearDown();
  }
  PlayerHandler* handler = nullptr;
  hd::ParticleSystem* sparkle = nullptr;
  hd::GameObject* panel = nullptr;
  hd::RectTransform* rect = nullptr;
  TaskDoneFeedback* feedback = nullptr;
};

TEST_F(TaskDoneFeedbackTest, ThePanelSlidesUpIntoItsPlaceOnRealTime) {
  // Scaled time stands still here, so only a slide driven by real time can move the panel.
  e().time().timeScale = 0;
  panel->setActive(true);
  // The start is the resting y less slideDistance: 40 - 200 = -160, already in place before a
  // frame runs.
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -160);
  frames(15);
  EXPECT_GT(rect->anchoredPosition.y, -160);
  EXPECT_LT(rect->anchoredPosition.y, 40);
  frames(15);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 40);
  EXPECT_FLOAT_EQ(feedback->slideOffset(), 0);
}

TEST_F(TaskDoneFeedbackTest, HiddenMidwayItIsBackInPlaceAndSlidesAgainWhenShown) {
  panel->setActive(true);
  frames(5);
  panel->setActive(false);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 40);
  // Sixty frames outlast the half-second slide, so a routine still running would show.
  frames(60);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 40) << "the stopped slide writes nothing more";
  panel->setActive(true);
  EXPECT_FLOAT_EQ(feedback->slideOffset(), 200);
}

TEST_F(TaskDoneFeedbackTest, TheSparklePlaysAboveTheMarkerLastEnteredEachTime) {
  handler->lastTaskPlace = hd::Vec3(-82, 0, 250);
  handler->hasTaskPlace = true;
  panel->setActive(true);
  EXPECT_TRUE(sparkle->isPlaying());
  EXPECT_EQ(sparkle->transform().position(), hd::Vec3(-82, 1, 250));
  // At 60 frames a second this is one second, past the 0.8 s duration.
  frames(60);
  EXPECT_FALSE(sparkle->isPlaying()) << "a short burst, not a loop";
  panel->setActive(false);
  handler->lastTaskPlace = hd::Vec3(5, 6, 7);
  panel->setActive(true);
  EXPECT_TRUE(sparkle->isPlaying());
  EXPECT_EQ(sparkle->transform().position(), hd::Vec3(5, 7, 7));
}

TEST_F(TaskDoneFeedbackTest, NoSparkleBeforeAnyMarkerWasEntered) {
  panel->setActive(true);
  EXPECT_FALSE(sparkle->isPlaying());
}

}  // namespace
