// The dance mini-game: the four dances and their handlers, the 334-frame bar, priorities when
// several buttons are held, and the one completion event after the fourth dance.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/image.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "world/Dance.hpp"

namespace {

// Plays the mini-game as its buttons would: call() runs a press or release handler by name,
// frames() fills the bar, and the tests read the flags, the bar and the dancer's state. The table
// of dances here is written out separately from the game's own, checked against it, and then used
// to drive the other tests. The held flags belong to one Dance object, but the done flags are
// statics that outlive it, so each fixture relies on start() to clear them.
struct DanceCase {
  const char* press;
  const char* release;
  const char* state;
  const char* doneFlag;
  bool Dance::*held;
  bool* done;
};

// The design's four dances in priority order.
const DanceCase kDances[] = {
    {"JazzDancePress", "JazzDancePressUp", "jazz", "Ist", &Dance::jazz, &Dance::Ist},
    {"FLOKDANCEPress", "FLOKDANCEPressUp", "Flok", "Secnd", &Dance::flok, &Dance::Secnd},
    {"HipHopDancePress", "HipHopDancePressUp", "Hiphop", "third", &Dance::hiphop, &Dance::third},
    {"IRISHDANCEPress", "IRISHDANCEPressUp", "irish", "forth", &Dance::irish, &Dance::forth},
};

class DanceTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
    hd::GameObject* game = e().createObject("DanceGame");
    dancer = e().createObject("PlayerDance", game)->addComponent<hd::Animator>();
    // The idle state and every state named in the table, so each dance has one to play.
    dancer->states = {"HumanoidIdle", "jazz", "Flok", "Hiphop", "irish"};
    fill = e().createObject("FillObject", game);
    bar = e().createObject("FillingBar", fill)->addComponent<hd::Image>();
    // Emptied before the first frame, because start() takes FillValue from the bar.
    bar->setFillAmount(0);
    dance = game->addComponent<Dance>();
    dance->PlayerDance = dancer->gameObject();
    dance->FillObject = fill;
    dance->FillingBar = bar;
    dance->jazzButton = e().createObject("JazzButton", game);
    dance->flokButton = e().createObject("FlokButton", game);
    dance->hiphopButton = e().createObject("HipHopButton", game);
    dance->irishButton = e().createObject("IrishButton", game);
    // Counts instead of setting a flag, so a second completion would be noticed.
    dance->onComplete.addListener([this] { ++completions; });
    // Lets start() run, which clears done flags left by an earlier test.
    frames(1);
  }
  void call(const char* op) {
    const hd::MethodInfo* m = dance->typeInfo().findMethod(op, 0);
    // A failed assertion here leaves only this helper, not the test that called it; it does keep
    // the null method from being called.
    ASSERT_NE(m, nullptr) << op;
    m->call(*dance, {});
  }
  hd::GameObject* button(const DanceCase& d) const {
    if (d.held == &Dance::jazz) return dance->jazzButton;
    if (d.held == &Dance::flok) return dance->flokButton;
    if (d.held == &Dance::hiphop) return dance->hiphopButton;
    return dance->irishButton;
  }
  // Holds a dance's button through `n` frames.
  void hold(const DanceCase& d, int n) {
    // Nothing is released afterwards: the flag stays set until the dance is done or the test calls
    // the release handler.
    call(d.press);
    frames(n);
  }

  hd::Animator* dancer = nullptr;
  hd::GameObject* fill = nullptr;
  hd::Image* bar = nullptr;
  Dance* dance = nullptr;
  int completions = 0;
};

TEST(DanceTable, FourDancesInTheDesignsPriorityOrder) {
  const auto& rows = Dance::dances();
  // Must stop the test on a mismatch, since the loop indexes both tables with the same i.
  ASSERT_EQ(rows.size(), std::size(kDances));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(kDances[i].press);
    // Wrapped in string_view to compare the text and not the addresses of the two literals.
    EXPECT_EQ(std::string_view(rows[i].press), kDances[i].press);
    EXPECT_EQ(std::string_view(rows[i].release), kDances[i].release);
    EXPECT_EQ(std::string_view(rows[i].state), kDances[i].state);
    EXPECT_EQ(rows[i].held, kDances[i].held);
    EXPECT_EQ(rows[i].done, kDances[i].done);
  }
}

TEST(DanceTable, DoneFlagsAreRegisteredStaticsByTheirNames) {
  game::registerGameTypes();
  const hd::TypeInfo* type = hd::TypeRegistry::global().find("Dance");
  ASSERT_NE(type, nullptr);
  for (const auto& d : kDances) {
    SCOPED_TRACE(d.doneFlag);
    const hd::StaticInfo* s = type->findStatic(d.doneFlag);
    ASSERT_NE(s, nullptr);
    *d.done = true;
    // Checked first because std::get throws if the value holds another type. Writing the C++
    // static and reading it through the registry, with both values, shows that they share one
    // variable.
    ASSERT_TRUE(s->get().isBool());
    EXPECT_TRUE(std::get<bool>(s->get().v));
    *d.done = false;
    EXPECT_FALSE(std::get<bool>(s->get().v));
  }
}

TEST_F(DanceTest, EachHandlerSetsAndClearsOnlyItsOwnHeldFlag) {
  for (const auto& d : kDances) {
    SCOPED_TRACE(d.press);
    call(d.press);
    // Compares row addresses, so exactly one flag is expected to be set. No frame runs in between,
    // which leaves the handlers as the only thing tested.
    for (const auto& other : kDances) EXPECT_EQ(dance->*other.held, &other == &d) << other.press;
    call(d.release);
    for (const auto& other : kDances) EXPECT_FALSE(dance->*other.held) << other.press;
  }
}

TEST_F(DanceTest, EachDanceNeeds334HeldFramesAndThenItsButtonIsGone) {
  for (const auto& d : kDances) {
    SCOPED_TRACE(d.press);
    // Each frame adds 0.003: 333 frames reach 0.999, and the 334th passes 1.
    hold(d, 333);
    EXPECT_EQ(dancer->state(), d.state);
    EXPECT_TRUE(fill->activeSelf());
    EXPECT_FALSE(*d.done) << "333 frames are not enough";
    EXPECT_LT(dance->FillValue, 1.0f);
    frames(1);
    EXPECT_TRUE(*d.done);
    EXPECT_GE(dance->FillValue, 1.0f);
    EXPECT_FALSE(dance->*d.held);
    EXPECT_FALSE(button(d)->activeSelf());
    EXPECT_FALSE(fill->activeSelf());
    EXPECT_EQ(dancer->state(), "HumanoidIdle");
    frames(1);  // a frame with nothing held empties the bar for the next dance
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
  }
}

TEST_F(DanceTest, TheBarGrowsPerFrameWhateverTheFrameTime) {
  call("JazzDancePress");
  // 100 frames add 0.3 both at 1/30 s (3.3 s in all) and at 1/120 s (0.8 s), so the bar counts
  // frames, not seconds.
  frames(100, 1.0 / 30);
  EXPECT_NEAR(bar->fillAmount(), 0.3f, 1e-4);
  frames(100, 1.0 / 120);
  EXPECT_NEAR(bar->fillAmount(), 0.6f, 1e-4);
}

TEST_F(DanceTest, ReleasingOneFrameEarlyEmptiesTheBarAndTheDanceStartsOver) {
  hold(kDances[2], 333);
  call(kDances[2].release);
  frames(1);
  EXPECT_FALSE(Dance::third);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
  EXPECT_FLOAT_EQ(dance->FillValue, 0);
  EXPECT_FALSE(fill->activeSelf());
  EXPECT_EQ(dancer->state(), "HumanoidIdle");
  EXPECT_TRUE(dance->hiphopButton->activeSelf());
  // Had the earlier 0.999 been kept, the first of these frames would have finished the dance.
  hold(kDances[2], 333);
  EXPECT_FALSE(Dance::third);
  frames(1);
  EXPECT_TRUE(Dance::third);
}

TEST_F(DanceTest, WithTwoHeldOnlyTheHigherPriorityDancesButBothAreDoneTogether) {
  // The lower-priority button is pressed first, so the order of pressing cannot be what decides.
  call("IRISHDANCEPress");
  call("FLOKDANCEPress");
  frames(10);
  EXPECT_EQ(dancer->state(), "Flok");
  EXPECT_NEAR(bar->fillAmount(), 0.03f, 1e-4) << "one bar, filled once per frame";
  // 10 + 324 = 334 frames. Both flags are still held when the shared bar fills, so both dances are
  // done.
  frames(324);
  EXPECT_TRUE(Dance::Secnd);
  EXPECT_TRUE(Dance::forth);
  EXPECT_FALSE(dance->flokButton->activeSelf());
  EXPECT_FALSE(dance->irishButton->activeSelf());
  EXPECT_FALSE(Dance::Ist);
  EXPECT_FALSE(Dance::third);
}

TEST_F(DanceTest, ADanceHeldOnPastAnotherFinishesAtOnceOnTheFullBar) {
  hold(kDances[0], 334);
  ASSERT_TRUE(Dance::Ist);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1) << "a done dance leaves the bar full";
  // Pressed with no empty frame in between, so the bar is still full and one frame is enough.
  // Other tests step a frame after each dance to avoid this.
  call("HipHopDancePress");
  frames(1);
  EXPECT_TRUE(Dance::third);
}

TEST_F(DanceTest, ABarFilledToExactlyOneIsFull) {
  const float lastStep = 1.0f - Dance::kFillStep;
  // Makes sure the float sum is exactly 1, so the test really separates "at least 1" from "more
  // than 1".
  ASSERT_EQ(lastStep + Dance::kFillStep, 1.0f);
  bar->setFillAmount(lastStep);
  call("JazzDancePress");
  frames(1);
  ASSERT_FLOAT_EQ(dance->FillValue, 1.0f);
  EXPECT_TRUE(Dance::Ist);
  EXPECT_FALSE(dance->jazzButton->activeSelf());
}

TEST_F(DanceTest, FourDancesInAnyOrderCompleteOnceThreeSecondsLater) {
  // The extra frame empties the bar, so each dance has to earn its own 334 frames.
  for (int i : {3, 1, 0, 2}) {
    hold(kDances[i], 334);
    frames(1);
  }
  ASSERT_TRUE(Dance::Ist && Dance::Secnd && Dance::third && Dance::forth);
  EXPECT_TRUE(dance->isInvoking("Complete"));
  // With the loop's last frame this makes 179 of the 180 frames in 3 s; the next two pass the
  // mark.
  frames(178);
  EXPECT_EQ(completions, 0);
  frames(2);
  EXPECT_EQ(completions, 1);
  // More than two further 3-second waits with all four flags still set, so a repeated schedule
  // would show.
  frames(400);
  EXPECT_FALSE(dance->isInvoking("Complete"));
  EXPECT_EQ(completions, 1) << "completed twice";
}

TEST_F(DanceTest, TheFinaleComesWithTheFourthDanceAndLeadsTheDancerFromThen) {
  hd::GameObject* finale = e().createObject("Finale", dance->gameObject());
  finale->setActive(false);
  dance->Finale = finale;
  for (int i : {0, 1, 2}) {
    hold(kDances[i], 334);
    frames(1);
  }
  EXPECT_FALSE(finale->activeSelf()) << "three dances are not yet the end";
  // No frame is added after the 334th: the finale must appear in the very frame that finishes the
  // fourth dance.
  hold(kDances[3], 334);
  EXPECT_TRUE(finale->activeSelf());
  // Set from outside, as a finale would. With no button held, an ordinary frame would put the
  // dancer back to idle.
  dancer->play("Hiphop");
  frames(60);
  EXPECT_EQ(dancer->state(), "Hiphop") << "the buttons no longer send the dancer back to idle";
  frames(122);
  EXPECT_EQ(completions, 1);
}

TEST_F(DanceTest, StartingClearsTheDoneFlagsAndReadsTheBar) {
  // Set first so that the clearing can be seen; the flags are shared with the fixture's own Dance.
  for (const auto& d : kDances) *d.done = true;
  // Kept inactive so no frame step follows the start and empties the bar.
  hd::GameObject* again = e().createObject("DanceAgain");
  again->setActive(false);
  auto* fresh = again->addComponent<Dance>();
  fresh->FillingBar = again->addComponent<hd::Image>();
  fresh->FillingBar->setFillAmount(0.25f);
  fresh->start();
  EXPECT_FLOAT_EQ(fresh->FillValue, 0.25f);
  for (const auto& d : kDances) EXPECT_FALSE(*d.done) << d.doneFlag;
}

}  // namespace
