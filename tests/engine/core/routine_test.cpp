/*
 * Checks when coroutine routines run, wait and end. Walker's routines add a word to steps as they
 * pass each point, so a test can tell from the list how far one has come, and routines().count()
 * tells whether any are still held. Each test starts a routine, which runs to its first wait at
 * once, and then advances frames to let it go on.
 */
#include <gtest/gtest.h>

#include "engine/core/async_operation.hpp"
#include "engine/core/game_object.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

class Walker : public Behaviour {
 public:
  std::vector<std::string> steps;
  Routine seconds(double s) {
    steps.push_back("begin");
    co_await WaitForSeconds(s);
    steps.push_back("after");
  }
  Routine realtime(double s) {
    co_await WaitForSecondsRealtime(s);
    steps.push_back("real");
  }
  Routine perFrame(int n) {
    for (int i = 0; i < n; ++i) {
      steps.push_back("frame" + std::to_string(i));
      co_await WaitNextFrame();
    }
  }
  Routine stopsItself() {
    steps.push_back("one");
    co_await WaitNextFrame();
    stopAllRoutines();
    steps.push_back("two");  // runs: stopping takes effect when the routine next suspends
    co_await WaitNextFrame();
    steps.push_back("three");
  }
  // The operation is passed by value, so the suspended coroutine holds a share of it for as long
  // as it waits.
  Routine waitLoad(std::shared_ptr<AsyncOperation> op) {
    co_await WaitForAsync(op);
    steps.push_back("loaded");
  }
};

class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    w = e().createObject("w")->addComponent<Walker>();
  }
  Walker* w = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
  w->startRoutine(w->seconds(0.5));
  EXPECT_EQ(w->steps, (std::vector<std::string>{"begin"}));
  // The half second is over after 30 frames, not 29, which fits a frame of 1/60 second.
  frames(29);
  EXPECT_EQ(w->steps.size(), 1u);
  frames(1);
  EXPECT_EQ(w->steps.back(), "after");
  // A routine that has run to its end is no longer held.
  EXPECT_EQ(e().routines().count(), 0u);
}

TEST_F(RoutineTest, TinyWaitLastsOneFrame) {
  w->startRoutine(w->perFrame(3));
  // The entry frame0 is written during the start itself, then each frame adds one more.
  EXPECT_EQ(w->steps.size(), 1u);
  frames(1);
  EXPECT_EQ(w->steps.size(), 2u);
  frames(1);
  EXPECT_EQ(w->steps.size(), 3u);
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroRealWaitDoesNot) {
  w->startRoutine(w->seconds(0.1));
  w->startRoutine(w->realtime(0.1));
  e().time().timeScale = 0;
  // Twelve frames are 0.2 seconds of real time, twice the wait. The scaled wait has not moved at
  // all in that time.
  frames(12);
  EXPECT_EQ(w->steps, (std::vector<std::string>{"begin", "real"}));
  e().time().timeScale = 1;
  // The scaled wait still needs its full 0.1 seconds, about six frames; the seventh leaves room
  // for rounding.
  frames(7);
  EXPECT_EQ(w->steps.back(), "after");
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutines) {
  w->startRoutine(w->seconds(0.1));
  w->gameObject()->setActive(false);
  // Switching the object back on does not bring the routine back: it ended when the object was
  // switched off.
  w->gameObject()->setActive(true);
  frames(20);
  EXPECT_EQ(w->steps, (std::vector<std::string>{"begin"}));
  EXPECT_EQ(e().routines().count(), 0u);
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutines) {
  w->startRoutine(w->perFrame(100));
  e().destroy(w->gameObject());
  frames(3);
  EXPECT_EQ(e().routines().count(), 0u);
}

TEST_F(RoutineTest, StoppingFromInsideEndsAtTheNextSuspension) {
  w->startRoutine(w->stopsItself());
  frames(3);
  EXPECT_EQ(w->steps, (std::vector<std::string>{"one", "two"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  w->gameObject()->setActive(false);
  // A start that is refused returns 0 in place of a routine's id.
  EXPECT_EQ(w->startRoutine(w->perFrame(3)), 0u);
  EXPECT_EQ(e().routines().count(), 0u);
}

TEST_F(RoutineTest, AwaitingAnAsyncLoadResumesWhenItIsDone) {
  e().scenes().registerScene("S", [](Engine&, Scene&) { return std::string(); });
  // The waiting object must survive the switch.
  e().dontDestroyOnLoad(w->gameObject());
  auto op = e().scenes().loadSceneAsync("S");
  w->startRoutine(w->waitLoad(op));
  frames(1);
  // The load is not done after one frame, so the routine must still be waiting.
  EXPECT_TRUE(w->steps.empty());
  frames(2);
  EXPECT_EQ(w->steps, (std::vector<std::string>{"loaded"}));
}

}  // namespace
}  // namespace hd::test
