// When SDK callbacks run: their order, what a callback posts, a callback that throws, and the
// delivery point's place in the frame.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ads_sdk/delivery_queue.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time_state.hpp"
#include "engine/services/log.hpp"
#include "tests/engine/ads_sdk/ads_fixture.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

// Checks the callback queue alone with a clock moved by hand, then its place within a real engine
// frame. Calls are posted for now, for the next frame or after a delay, and deliver() runs those
// that are ready. The queue reads the frame count and unscaled time that the fixture advances, so
// both have to move before each delivery.
class AdDeliveryQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { log.setEchoToStderr(false); }
  // A frame as the engine counts it, then its delivery point.
  void frame(double dt = 1.0 / 60) {
    ++time.frameCount;
    time.unscaledTime += dt;
    queue.deliver();
  }
  TimeState time;
  Log log;
  // Declared after the clock and the log, since it is built from both.
  DeliveryQueue queue{time, log};
  Lines ran;
};

TEST_F(AdDeliveryQueueTest, ReadyCallsRunEarliestReadyFirstAndTiesInPostingOrder) {
  // Due in the third frame: two frames make about 0.033 s, three make 0.05 s.
  queue.postAfter(0.05, [&] { ran.push_back("after 0.05"); });
  queue.postNextFrame([&] { ran.push_back("next 1"); });
  queue.postNow([&] { ran.push_back("now"); });
  queue.postNextFrame([&] { ran.push_back("next 2"); });
  frame();
  // "now" was posted between the two next-frame calls and stays there: by this delivery all three
  // are ready, so only the posting order counts.
  EXPECT_EQ(ran, (Lines{"next 1", "now", "next 2"}));
  frame();
  frame();
  EXPECT_EQ(ran, (Lines{"next 1", "now", "next 2", "after 0.05"}));
  EXPECT_EQ(queue.pending(), 0u);
}

TEST_F(AdDeliveryQueueTest, ACallPostedForNowDuringDeliveryJoinsItButNextFrameWaits) {
  queue.postNow([&] {
    ran.push_back("first");
    queue.postNow([&] { ran.push_back("posted now"); });
    queue.postNextFrame([&] { ran.push_back("posted next frame"); });
  });
  frame();
  EXPECT_EQ(ran, (Lines{"first", "posted now"}));
  frame();
  EXPECT_EQ(ran, (Lines{"first", "posted now", "posted next frame"}));
}

TEST_F(AdDeliveryQueueTest, ACallThatThrowsIsLoggedAndTheRestStillRun) {
  queue.postNow([] { throw std::runtime_error("boom"); });
  queue.postNow([&] { ran.push_back("second"); });
  frame();
  EXPECT_EQ(ran, Lines{"second"});
  ASSERT_EQ(log.captured().size(), 1u);
  EXPECT_EQ(log.captured()[0].text, "ads callback failed: boom");
}

TEST_F(AdDeliveryQueueTest, ADelayIsNeverShorterThanTheNextFrame) {
  queue.postAfter(0, [&] { ran.push_back("zero delay"); });
  // Delivers without advancing the frame count, so even a zero delay has to wait.
  queue.deliver();  // the delivery point of the frame it was posted in
  EXPECT_TRUE(ran.empty());
  frame();
  EXPECT_EQ(ran, Lines{"zero delay"});
}

class AdDeliveryPointTest : public AdsTest {};

Routine recordNextFrame() {
  co_await WaitNextFrame();
  calls().push_back("routine");
}

TEST_F(AdDeliveryPointTest, SdkCallbacksRunAfterTheDelayedCallsAndBeforeTheRoutines) {
  registerProbe();
  calls().clear();
  GameObject* o = e().createObject("p");
  Probe* p = o->addComponent<Probe>("p");
  frames(1);
  // Drops what the probe recorded in its first frame, leaving only the calls of the frame under
  // test.
  calls().clear();
  p->invoke("Ping", 0);
  p->startRoutine(recordNextFrame());
  // Posted last, yet expected before the routine: the order comes from the stages of the frame,
  // not from the order of these three calls.
  RewardedAd::load("unit/a", AdRequest{}, [](std::shared_ptr<RewardedAd>, std::optional<AdError>) {
    calls().push_back("ads");
  });
  frames(1);
  EXPECT_EQ(calls(), (Lines{"p.update", "p.Ping", "ads", "routine"}));
}

}  // namespace
}  // namespace hd::test
