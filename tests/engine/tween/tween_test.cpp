/*
 * Drives tweens through engine frames and checks what they write, when they call back and what
 * ends them. A tween is made between frames, takes its first step in the next one, and in each
 * step writes its value before its update callback runs, with completion last. The fixture logs
 * writes and callbacks so that tests can compare counts and order. The slider tests at the end run
 * the same machinery against a UI component and listen to its change event.
 */
#include "engine/tween/tween.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/slider_tween.hpp"
#include "engine/ui/slider.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

class TweenTest : public ComponentTest {
 protected:
  // A float tween on `value`, recording every write and callback in `trace`.
  Tween tweenValue(float end, float duration) {
    // The setter stores the value before the callbacks below run, so the count in each trace entry
    // tells how many writes came before it.
    Tween t = tweenFloat([this] { return value; }, [this](float v) {
      value = v;
      writes.push_back(v);
    }, end, duration);
    t.onUpdate([this] { trace.push_back("update " + std::to_string(writes.size())); })
        .onComplete([this] { trace.push_back("complete " + std::to_string(writes.size())); });
    return t;
  }
  float value = 0;
  std::vector<float> writes;
  std::vector<std::string> trace;
};

// One second is 60 frames: 30 of them reach 15 half way, the 59th leaves the tween active, and the
// 60th writes 20 and completes. The trace then holds 60 updates and one completion.
TEST_F(TweenTest, MovesFromTheNextFrameAndEndsExactlyOnTheEndValueAfterItsDuration) {
  value = 10;
  Tween t = tweenValue(20, 1).setEase(Ease::Linear);
  EXPECT_TRUE(writes.empty());
  frames(30);
  EXPECT_NEAR(value, 15, 1e-4);
  frames(29);
  EXPECT_TRUE(t.isActive());
  EXPECT_EQ(trace.size(), 59u);
  frames(1);
  EXPECT_EQ(value, 20.0f);
  EXPECT_TRUE(t.isComplete());
  EXPECT_FALSE(t.isActive());
  ASSERT_EQ(trace.size(), 61u);
  EXPECT_EQ(trace[59], "update 60");  // the last update runs after the last write, before completion
  EXPECT_EQ(trace[60], "complete 60");
  frames(5);
  EXPECT_EQ(writes.size(), 60u);
  // A finished tween must leave the runner although the handle `t` still exists.
  EXPECT_EQ(e().service<hd::TweenRunner>().count(), 0u);
}

// Half way is 300 of 600 frames, and the default curve gives 1 - 0.5 * 0.5 = 0.75 there.
TEST_F(TweenTest, DefaultEaseCoversThreeQuartersAtHalfTime) {
  Tween t = tweenValue(100, 10);
  frames(300);
  EXPECT_NEAR(value, 75, 1e-3);
}

// A quarter of the way from 4 to 8 is 5. Had the start been read at the first step, it would be
// 100 and the result 77.
TEST_F(TweenTest, StartValueIsReadWhenTheTweenIsMade) {
  value = 4;
  tweenValue(8, 1).setEase(Ease::Linear);
  value = 100;  // a later change is overwritten from the first step on
  frames(15);
  EXPECT_NEAR(value, 5, 1e-4);
}

TEST_F(TweenTest, ZeroDurationEndsInTheFirstStep) {
  tweenValue(3, 0);
  frames(1);
  EXPECT_EQ(writes, std::vector<float>{3});
  EXPECT_EQ(trace, (std::vector<std::string>{"update 1", "complete 1"}));
}

// At scale 2, 15 frames count as half a second for the scaled tween, which brings it to 0.5 only
// if the 30 frozen frames added nothing.
TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroUnscaledOnesRunOn) {
  float other = 0;
  tweenValue(1, 1).setEase(Ease::Linear);
  tweenFloat([&] { return other; }, [&](float v) { other = v; }, 1, 1).setEase(Ease::Linear).setUnscaled(true);
  e().time().timeScale = 0;
  frames(30);
  EXPECT_EQ(value, 0.0f);
  EXPECT_NEAR(other, 0.5f, 1e-4);
  e().time().timeScale = 2;
  frames(15);
  EXPECT_NEAR(value, 0.5f, 1e-4);
}

TEST_F(TweenTest, KillStopsWithoutCompletionEvenFromItsOwnUpdate) {
  Tween t = tweenValue(1, 1);
  // Takes the place of the fixture's recording callback, as a tween keeps one update callback. An
  // empty trace below therefore shows that completion didn't run either.
  t.onUpdate([&] {
    if (writes.size() == 3) t.kill();
  });
  frames(120);
  EXPECT_EQ(writes.size(), 3u);
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(t.isActive());
  EXPECT_FALSE(t.isComplete());
}

// The inner tween has zero duration and would finish at once if it were stepped in the frame that
// made it, so a count of 0 after that frame proves the wait.
TEST_F(TweenTest, TweenMadeInsideACallbackWaitsForTheNextFrame) {
  float second = 0;
  int secondWrites = 0;
  tweenValue(1, 0).onComplete([&] {
    tweenFloat([&] { return second; }, [&](float v) { second = v; ++secondWrites; }, 1, 0);
  });
  frames(1);
  EXPECT_EQ(secondWrites, 0);
  frames(1);
  EXPECT_EQ(secondWrites, 1);
}

// The setter writes to the fixture, not to the destroyed object, so a tween that ran on would show
// up as extra writes instead of a crash.
TEST_F(TweenTest, LinkedTweenDiesWithItsComponentAndNeverTouchesItAgain) {
  GameObject* o = e().createObject("Owner");
  Behaviour* owner = o->addComponent<Behaviour>();
  Tween t = tweenValue(1, 1);
  t.linkTo(*owner);
  frames(10);
  e().destroy(o);
  frames(1);  // the object is removed at the end of this frame; this step still ran
  const std::size_t before = writes.size();
  frames(60);
  EXPECT_EQ(writes.size(), before);
  EXPECT_FALSE(t.isActive());
  EXPECT_TRUE(trace.back().starts_with("update"));  // no completion
}

// The value is written before the update callback throws, hence one write. The exact error list
// also shows that the failure is logged once and not in each of the 60 frames.
TEST_F(TweenTest, FailingCallbackIsLoggedAndOnlyThatTweenStops) {
  float other = 0;
  Tween bad = tweenValue(1, 1);
  bad.onUpdate([] { throw std::runtime_error("boom"); });
  tweenFloat([&] { return other; }, [&](float v) { other = v; }, 1, 1);
  frames(60);
  EXPECT_EQ(writes.size(), 1u);
  EXPECT_FALSE(bad.isActive());
  EXPECT_EQ(other, 1.0f);
  EXPECT_EQ(errors(), std::vector<std::string>{"tween failed: boom"});
}

// Without a setter no tween is started: the handle comes back inactive and the runner has nothing
// to step.
TEST_F(TweenTest, EmptyHandleAndMissingSetterAreHarmless) {
  Tween none;
  none.setEase(Ease::Linear).onComplete([] {}).kill();
  EXPECT_FALSE(none.isActive());
  Tween noSetter = tweenFloat([] { return 0.0f; }, nullptr, 1, 1);
  EXPECT_FALSE(noSetter.isActive());
  frames(2);
  EXPECT_EQ(e().service<hd::TweenRunner>().count(), 0u);
}

class SliderTweenTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    slider = add<Slider>("Bar");
    // The listener is added after the slider is set up, so `heard` holds only changes made by the
    // test.
    slider->onValueChanged.addListener([this](const Value& v) { heard.push_back(float(v.number())); });
  }
  Slider* slider = nullptr;
  std::vector<float> heard;
};

// Half a second is 30 frames. Even the last step is a real change, from about 0.9989 to 1, so each
// frame is heard.
TEST_F(SliderTweenTest, ListenersHearEveryStepAndTheLastIsTheEndValue) {
  tweenSlider(*slider, 1, 0.5f);
  frames(30);
  ASSERT_EQ(heard.size(), 30u);
  EXPECT_EQ(heard.back(), 1.0f);
  EXPECT_EQ(slider->value(), 1.0f);
}

// The value moves by a sixth per frame, so several steps in a row snap to the same whole number.
// Only the ten changes from 1 to 10 reach the listener.
TEST_F(SliderTweenTest, SnappingWritesWholeNumbersOnly) {
  slider->maxValue = 10;
  tweenSlider(*slider, 10, 1, true).setEase(Ease::Linear);
  frames(60);
  for (float v : heard) EXPECT_EQ(v, float(int(v))) << v;
  EXPECT_EQ(heard.size(), 10u);  // the slider tells only real changes
  EXPECT_EQ(slider->value(), 10.0f);
}

// No linkTo() is called here: tweenSlider() itself ties the tween to the slider's life.
TEST_F(SliderTweenTest, EndsWhenTheSliderIsDestroyed) {
  bool completed = false;
  Tween t = tweenSlider(*slider, 1, 1).onComplete([&] { completed = true; });
  frames(5);
  e().destroy(slider->gameObject());
  frames(120);  // would touch freed memory (caught under the sanitizer build) if it ran on
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.isActive());
}

}  // namespace
}  // namespace hd::test
