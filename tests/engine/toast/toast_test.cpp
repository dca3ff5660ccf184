// The toast kit: how long a toast shows, what replaces it, what tests see as the last one, and
// the scenario check `expect toast`.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/toast/toast.hpp"
#include "tests/engine/scenario/scenario_fixture.hpp"
#include "engine/modules/engine_modules.hpp"

namespace hd::test {
namespace {

// Holds a headless stretch of play in the test's own hands: toast time passes only while seconds()
// steps frames, so a check right after show() sees the toast at its full time.
class ToastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineConfig cfg;
    cfg.echoLogToStderr = false;
    engine_ = hd::makeEngine(cfg);
  }
  Toast& toast() { return engine_->service<hd::Toast>(); }
  // Rounds to whole frames instead of truncating, because a product such as (2 - 0.1) * 60 may
  // land a hair under 114 in floating point and lose a frame.
  void seconds(double s) {
    for (int i = 0, n = int(std::lround(s * 60)); i < n; ++i) engine_->frame(1.0 / 60);
  }
  std::unique_ptr<Engine> engine_;
};

TEST_F(ToastTest, ShowsForItsSecondsHeldToOneToThree) {
  struct Case {
    double asked;
    double shown;
  };
  // Requests below 1 are raised to 1 and those above 3, infinity included, cut to 3. NaN can't be
  // ordered against either bound and gets the default of 2.
  const Case cases[] = {{2, 2}, {1, 1}, {3, 3}, {0.2, 1}, {0, 1}, {-5, 1}, {10, 3},
                        {std::numeric_limits<double>::quiet_NaN(), 2},
                        {std::numeric_limits<double>::infinity(), 3}};
  for (const Case& c : cases) {
    // A fresh engine per case, so last() can't be answered by the toast of the case before.
    SetUp();
    toast().show("Saved", c.asked);
    ASSERT_TRUE(toast().current()) << c.asked;
    EXPECT_EQ(toast().current()->seconds, c.shown) << c.asked;
    // For a 1 second toast this is 54 frames, and the 6 frames below bring it to exactly 60, so
    // the end is pinned to within those 6 frames.
    seconds(c.shown - 0.1);
    EXPECT_TRUE(toast().current()) << "still up just before its time, asked " << c.asked;
    seconds(0.1);
    EXPECT_FALSE(toast().current()) << "gone at its time, asked " << c.asked;
    ASSERT_TRUE(toast().last());
    EXPECT_EQ(toast().last()->text, "Saved") << "the last one outlives the screen";
  }
}

TEST_F(ToastTest, DefaultsToTwoSecondsAtTheBottomAndKeepsTheAskedPlace) {
  toast().show("Hello");
  EXPECT_EQ(toast().current()->seconds, 2.0);
  EXPECT_EQ(toast().current()->position, ToastPosition::Bottom);
  toast().show("Up here", 1.5, ToastPosition::Top);
  EXPECT_EQ(toast().current()->position, ToastPosition::Top);
}

// "First" still has one second left when "Second" arrives. If that remainder were added, "Second"
// would still be up after its own 60 frames.
TEST_F(ToastTest, ANewToastReplacesTheOneOnScreenWithItsOwnTime) {
  toast().show("First", 3);
  seconds(2);
  toast().show("Second", 1);
  EXPECT_EQ(toast().current()->text, "Second");
  seconds(1);
  EXPECT_FALSE(toast().current()) << "the first one's time does not carry it on";
  EXPECT_EQ(toast().last()->text, "Second");
}

TEST_F(ToastTest, RunsOnUnscaledTimeSoAFrozenGameStillClearsIt) {
  engine_->time().timeScale = 0;
  toast().show("Paused", 1);
  seconds(1);
  EXPECT_FALSE(toast().current());
}

TEST_F(ToastTest, HideAndClearHistoryAreSeparate) {
  toast().show("Bye", 3);
  toast().hide();
  EXPECT_FALSE(toast().current());
  EXPECT_EQ(toast().last()->text, "Bye");
  toast().clearHistory();
  EXPECT_FALSE(toast().last());
}

// ---- `expect toast` ----

class Toaster : public Behaviour {
 public:
  // Shown for one second only, so that `seconds 5` in a script surely outlasts it.
  void Say(std::string text) { engine().service<hd::Toast>().show(std::move(text), 1); }
};

// The type registry is global to the process, so the static flag keeps a second call from
// registering the types again.
ScenarioSetup toastSetup() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    registerScenarioTestTypes();
    TypeRegistry::global().add<Toaster>("Toaster").base<Component>().method("Say", &Toaster::Say);
  }
  ScenarioSetup setup = labSetup();
  setup.prepareEngine = [](Engine& e) {
    // Assigning prepareEngine replaces the lab's own hook, so that one is run first from a fresh
    // labSetup() before the scene is added.
    labSetup().prepareEngine(e);
    e.scenes().registerScene("Toasts", [](Engine& en, Scene&) {
      en.createObject("Toaster")->addComponent<Toaster>();
      return std::string();
    });
  };
  setup.bootScene = "Toasts";
  return setup;
}

class ToastScenarioTest : public ScenarioTest {};

TEST_F(ToastScenarioTest, ExpectToastChecksTheLastShownSinceClearEvenAfterItIsGone) {
  EXPECT_EQ(run("boot\nexpect toast \"Hi\"\n", toastSetup()), Failures{"2: expected toast \"Hi\" got no toast"});
  EXPECT_EQ(run("boot\ncall Toaster.Say \"Hi\"\ncall Toaster.Say \"Bye\"\nexpect toast \"Bye\"\n"
                "expect toast \"Hi\"\n",
                toastSetup()),
            Failures{"5: expected toast \"Hi\" got toast \"Bye\""});
  EXPECT_EQ(run("boot\ncall Toaster.Say \"Hi\"\nseconds 5\nexpect toast \"Hi\"\nclear\nexpect toast \"Hi\"\n",
                toastSetup()),
            Failures{"6: expected toast \"Hi\" got no toast"});
}

TEST_F(ToastScenarioTest, ExpectNoToastHoldsUntilAToastIsShownAndAgainAfterClear) {
  EXPECT_EQ(run("boot\nexpect no toast\ncall Toaster.Say \"Hi\"\nseconds 5\nexpect no toast\nclear\n"
                "expect no toast\ncall Toaster.Say \"Bye\"\nrestart\nexpect no toast\n",
                toastSetup()),
            (Failures{"5: expected no toast got toast \"Hi\"", "10: expected no toast got toast \"Bye\""}));
}

TEST_F(ToastScenarioTest, TheLastToastIsRememberedAcrossARestart) {
  EXPECT_EQ(run("boot\ncall Toaster.Say \"Hi\"\nrestart\nexpect toast \"Hi\"\nclear\nexpect toast \"Hi\"\n",
                toastSetup()),
            Failures{"6: expected toast \"Hi\" got no toast"});
}

}  // namespace
}  // namespace hd::test
