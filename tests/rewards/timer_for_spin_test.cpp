// The free-spin countdown: its text, the stamp read in the culture's general form, the end of
// the wait, unreadable stamps and failures, and what is stored.
#include "rewards/TimerForSpin.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/services/culture.hpp"
#include "engine/ui/text.hpp"
#include "frontend/SettingsKeys.hpp"
#include "game/game_types.hpp"
#include "tests/engine/component_fixture.hpp"

namespace {

const hd::DateTime kNow{2026, 1, 1, 12, 0, 0, 0};

TEST(TimerForSpinText, ShowsTheSpansHoursMinutesAndSeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      {1800, "Next Free Spin: 0:30:00"},
      {1800 - 1.0 / 60, "Next Free Spin: 0:29:59"},  // parts cut toward zero
      {59.999, "Next Free Spin: 0:00:59"},
      {10 * 3600 + 5 * 60 + 7, "Next Free Spin: 10:05:07"},
      {25 * 3600 + 61, "Next Free Spin: 1:01:01"},  // hours within the day
      {-0.5, "Next Free Spin: 0:00:00"},
      {-125, "Next Free Spin: 0:-02:-05"},  // an over-run span has negative parts
      {-3 * 3600 - 1, "Next Free Spin: -3:00:-01"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimerForSpin::countdownText(c.seconds), c.text) << c.seconds;
}

class TimerForSpinTest : public hd::test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    game::registerGameTypes();
    e().clock().setScripted(kNow);
  }
  // The label object, created hidden as the wheel scene has it, then shown as the wheel does.
  void show(bool withLabel = true) {
    label = e().createObject("timer4Spin");
    label->setActive(false);
    timer = label->addComponent<TimerForSpin>();
    if (withLabel) timer->timerText = label->addComponent<hd::Text>();
    label->setActive(true);
  }
  std::string text() const { return timer->timerText ? timer->timerText->text : std::string(); }
  std::string general(const hd::DateTime& t) { return e().culture().formatGeneral(t); }
  bool logged(const std::string& line) {
    for (const hd::LogLine& l : e().log().captured())
      if (l.level == hd::LogLevel::Error && l.text == line) return true;
    return false;
  }

  hd::GameObject* label = nullptr;
  TimerForSpin* timer = nullptr;
};

TEST_F(TimerForSpinTest, FirstRunCountsDownFromJustUnderThirtyMinutes) {
  show();
  EXPECT_EQ(timer->timeStamp, kNow);
  frames(1);
  EXPECT_EQ(text(), "Next Free Spin: 0:29:59");
  EXPECT_TRUE(label->activeSelf());
}

TEST_F(TimerForSpinTest, StoredStampIsReadInTheCurrentCulture) {
  e().setCulture(*hd::Culture::find("de-DE"));
  keys::TIMER_KEY.set("01.01.2026 11:50:00");
  show();
  EXPECT_EQ(timer->timeStamp, (hd::DateTime{2026, 1, 1, 11, 50, 0, 0}));
  frames(1);
  EXPECT_EQ(text(), "Next Free Spin: 0:19:59");
}

TEST_F(TimerForSpinTest, EndOfTheWaitHidesTheLabelAndStartsANewPeriod) {
  show();
  frames(1);
  e().clock().advance(30 * 60);
  frames(1);
  EXPECT_FALSE(label->activeSelf());
  const hd::DateTime now = e().clock().nowLocal();
  EXPECT_LE(hd::secondsBetween(timer->timeStamp, now), 1.0 / 60 + 1e-3);
  // Stored at once: a hidden label hears no pause notice.
  EXPECT_EQ(keys::TIMER_KEY.get(), general(timer->timeStamp));
}

// The wait ends when nothing of it is left, not a millisecond later.
TEST_F(TimerForSpinTest, TheWaitEndsAtExactlyZeroLeft) {
  struct Case {
    double leftSeconds;
    bool shown;
  };
  for (const Case c : {Case{0.001, true}, Case{0, false}, Case{-0.001, false}}) {
    show();
    const hd::DateTime now = e().clock().nowLocal();
    timer->timeStamp = hd::addSeconds(now, c.leftSeconds - 30 * 60);
    timer->update();
    EXPECT_EQ(label->activeSelf(), c.shown) << c.leftSeconds;
  }
}

// Scripts set the stamp in the fixed form; anything else is refused and leaves it as it was.
TEST_F(TimerForSpinTest, ScriptsSetTheStampInTheFixedFormOnly) {
  show();
  EXPECT_EQ(set(*timer, "timeStamp", "2026-01-01 11:50:00"), "");
  EXPECT_EQ(timer->timeStamp, (hd::DateTime{2026, 1, 1, 11, 50, 0, 0}));
  EXPECT_EQ(set(*timer, "timeStamp", "01/01/2026 11:40:00"),
            "expected \"YYYY-MM-DD HH:MM:SS\", got \"01/01/2026 11:40:00\"");
  EXPECT_EQ(timer->timeStamp, (hd::DateTime{2026, 1, 1, 11, 50, 0, 0}));
}

TEST_F(TimerForSpinTest, AStampOlderThanTheWaitEndsItAtTheFirstUpdate) {
  keys::TIMER_KEY.set(general(hd::addSeconds(kNow, -31 * 60)));
  show();
  EXPECT_TRUE(label->activeSelf());
  frames(1);
  EXPECT_FALSE(label->activeSelf());
}

TEST_F(TimerForSpinTest, UnreadableStampCountsAsAnElapsedWait) {
  for (const char* stored : {"yesterday", "2026-01-01 11:50:00", ""}) {
    engine_.reset();
    SetUp();
    keys::TIMER_KEY.set(stored);
    show();
    EXPECT_EQ(timer->timeStamp, hd::DateTime{}) << stored;
    frames(1);
    EXPECT_FALSE(label->activeSelf()) << stored;
    EXPECT_EQ(keys::TIMER_KEY.get(), general(timer->timeStamp)) << stored;
  }
}

TEST_F(TimerForSpinTest, AFailureEndsTheWaitAndIsLogged) {
  show(false);
  frames(1);
  EXPECT_FALSE(label->activeSelf());
  EXPECT_TRUE(logged("TimerForSpin: timerText is not set"));
}

TEST_F(TimerForSpinTest, PauseStoresTheStampAndNothingElseWritesIt) {
  keys::TIMER_KEY.set(general(hd::addSeconds(kNow, -5 * 60)));
  show();
  frames(30);
  keys::TIMER_KEY.set("overwritten");
  e().sendApplicationPause(false);
  EXPECT_EQ(keys::TIMER_KEY.get(), "overwritten");
  e().sendApplicationPause(true);
  EXPECT_EQ(keys::TIMER_KEY.get(), general(hd::addSeconds(kNow, -5 * 60)));
}

TEST_F(TimerForSpinTest, ShownAgainItCountsFromTheNewStamp) {
  show();
  e().clock().advance(31 * 60);
  frames(1);
  ASSERT_FALSE(label->activeSelf());
  e().clock().advance(10 * 60);
  label->setActive(true);  // the wheel screen is set up again
  frames(1);
  EXPECT_EQ(text(), "Next Free Spin: 0:19:59");
}

}  // namespace
