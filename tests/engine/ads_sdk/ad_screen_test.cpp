// The ad on screen: opening and closing with the app pause and resume notices, rewards,
// clicks, failures to open, autoclose and the desktop's reward countdown.
#include <gtest/gtest.h>

#include "tests/engine/ads_sdk/ads_fixture.hpp"

namespace hd::test {
namespace {

// Drives full-screen sandbox ads through the service's screen object and checks the order in which
// the app hears about them. A show call only puts the ad on screen as pending; the next frame's
// delivery point opens it, and the callbacks of later actions also wait for a frame. App notices,
// ad events and rewards share one timeline, so a single comparison proves their order relative to
// each other. Tests empty it with take() between steps, so each expectation covers only what
// happened since the last take.
class AdScreenTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // With autoclose on, an opened ad would leave at the next frame, before a test could act on
    // it. The base SetUp has to run first, because it builds the engine whose sandbox is changed
    // here.
    ads().sandbox().autoClose = false;
    // The probe keeps a pointer to this member; TearDown destroys the engine before the fixture's
    // members go, so the pointer never outlives the timeline.
    noticeProbe(timeline);
  }
  // A rewarded ad whose events and rewards go to the timeline next to the app's notices.
  std::shared_ptr<RewardedAd> rewarded() {
    std::shared_ptr<RewardedAd> ad = loadedRewarded();
    recordEvents(*ad, timeline);
    return ad;
  }
  // The amount is cut to a whole number, so the sandbox's reward reads "reward 1 Reward". The
  // callback writes through the fixture and runs in a later frame, not inside show().
  void showRewarded(RewardedAd& ad) {
    ad.show([this](const Reward& r) { timeline.push_back("reward " + std::to_string(int(r.amount)) + " " + r.type); });
  }
  // Hands over the recorded lines and leaves the same vector empty, so the probe and the handlers
  // that refer to it go on writing to it.
  Lines take() { return std::exchange(timeline, {}); }
  Lines timeline;
};

TEST_F(AdScreenTest, AnAdOpensAtTheDeliveryPointAfterThePauseNoticeAndClosesBeforeTheResumeEvent) {
  auto ad = rewarded();
  showRewarded(*ad);
  EXPECT_TRUE(ads().screen().showing()) << "on screen from the show";
  // The pending state: the ad already occupies the screen, but has not opened.
  EXPECT_FALSE(ads().screen().view()->open);
  EXPECT_TRUE(take().empty()) << "nothing runs inside the show call";
  frames(1);
  EXPECT_EQ(take(), (Lines{"pause", "opened", "impression", "paid 12000 USD"}));
  EXPECT_TRUE(ads().screen().view()->open);
  EXPECT_EQ(ads().screen().close(), "");
  // The screen is freed inside close(); only the callbacks wait for the next frame.
  EXPECT_FALSE(ads().screen().showing()) << "off screen at once";
  frames(1);
  EXPECT_EQ(take(), (Lines{"resume", "closed"}));
}

TEST_F(AdScreenTest, TheRewardIsGrantedOncePerShowAndOnlyToARewardedAd) {
  auto ad = rewarded();
  showRewarded(*ad);
  frames(1);
  take();
  EXPECT_EQ(ads().screen().grantReward(), "");
  // No frame ran since the first grant, so its callback is still waiting. The refusal must come
  // from a mark set when the reward is granted, not when it is delivered.
  EXPECT_EQ(ads().screen().grantReward(), "the reward of the ad on screen was already granted");
  EXPECT_EQ(ads().screen().close(), "");
  frames(1);
  // The grant and the close wait for the same delivery point and arrive in the order they were
  // made.
  EXPECT_EQ(take(), (Lines{"reward 1 Reward", "resume", "closed"}));

  auto appOpen = loadedAppOpen();
  appOpen->show();
  frames(1);
  EXPECT_EQ(ads().screen().grantReward(), "the ad on screen is an app open ad, which has no reward");
}

// What counts as showing can be acted on: an ad due to open at the delivery point opens
// first, with its pause notice, then takes the action.
TEST_F(AdScreenTest, ActingOnAnAdDueToOpenOpensItFirst) {
  // `now` is what the action records before it returns, `atDelivery` what the following frame
  // adds. The split shows that the opening happens inside the action, while the action's own
  // callback is still delivered later.
  struct Case {
    const char* name;
    std::string (AdScreen::*act)();
    Lines now, atDelivery;
  };
  const Case cases[] = {
      {"close", &AdScreen::close, {"pause", "opened", "impression", "paid 12000 USD"}, {"resume", "closed"}},
      {"reward", &AdScreen::grantReward, {"pause", "opened", "impression", "paid 12000 USD"}, {"reward 1 Reward"}},
      {"click", &AdScreen::click, {"pause", "opened", "impression", "paid 12000 USD"}, {"clicked"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ad = rewarded();
    showRewarded(*ad);
    ASSERT_TRUE(ads().screen().showing());
    EXPECT_EQ((ads().screen().*c.act)(), "");
    EXPECT_EQ(take(), c.now) << "it opened once, before the action";
    frames(1);
    EXPECT_EQ(take(), c.atDelivery) << "and does not open a second time";
    // The reward and click rows leave their ad on screen, and the next row's show would be refused
    // over it. The close row has already emptied the screen, hence the check.
    if (ads().screen().showing()) ads().screen().close();
    frames(1);
    take();
  }
}

TEST_F(AdScreenTest, ActingOnAnEmptyScreenIsRefused) {
  const std::string none = "no full-screen ad is on screen";
  EXPECT_EQ(ads().screen().close(), none);
  EXPECT_EQ(ads().screen().grantReward(), none);
  EXPECT_EQ(ads().screen().click(), none);
  EXPECT_EQ(ads().screen().failToOpen(), none);
  EXPECT_FALSE(ads().screen().view().has_value());
}

TEST_F(AdScreenTest, AnAdIsShownOnceAndNotOverAnother) {
  auto first = rewarded();
  auto second = loadedRewarded("unit/second");
  Lines secondEvents;
  recordEvents(*second, secondEvents);
  showRewarded(*first);
  // An ad is spent from the show call on, even while it still waits to open.
  EXPECT_FALSE(first->canShowAd());
  second->show(nullptr);
  frames(1);
  // The refusal is an event like the others, so it arrives in the same frame in which the first ad
  // opens.
  EXPECT_EQ(secondEvents, Lines{"failed: Another full-screen ad is on screen."});
  EXPECT_TRUE(second->canShowAd()) << "a show that was refused leaves the ad showable";
  ASSERT_EQ(ads().screen().close(), "");
  frames(1);
  take();
  showRewarded(*first);
  frames(1);
  EXPECT_EQ(take(), Lines{"failed: The ad has already been shown."});
  EXPECT_FALSE(ads().screen().showing());
}

TEST_F(AdScreenTest, AnAdThatFailsToOpenSendsNoNotices) {
  auto ad = rewarded();
  showRewarded(*ad);
  EXPECT_EQ(ads().screen().failToOpen(), "");
  EXPECT_FALSE(ads().screen().showing());
  // Two frames, so that a pause or resume notice arriving a frame late would also be caught.
  frames(2);
  EXPECT_EQ(take(), Lines{"failed: The ad failed to show full screen content."});

  // The failed ad freed the screen, so a second one can open here; after the opening, failToOpen()
  // is refused.
  auto open = rewarded();
  showRewarded(*open);
  frames(1);
  EXPECT_EQ(ads().screen().failToOpen(), "the ad on screen has already opened");
}

TEST_F(AdScreenTest, AClickOnAnOpenAdIsReported) {
  auto ad = rewarded();
  showRewarded(*ad);
  frames(1);
  take();
  EXPECT_EQ(ads().screen().click(), "");
  frames(1);
  EXPECT_EQ(take(), Lines{"clicked"});
}

TEST_F(AdScreenTest, AnAdDestroyedOnScreenStillReportsItsCloseThenDropsItsHandlers) {
  auto ad = rewarded();
  showRewarded(*ad);
  frames(1);
  take();
  // Destroying the ad must not drop its handlers yet: the app still needs "closed" after the
  // "resume". They are cleared once that event has been delivered.
  ad->destroy();
  ASSERT_EQ(ads().screen().close(), "");
  frames(1);
  EXPECT_EQ(take(), (Lines{"resume", "closed"}));
  EXPECT_EQ(ad->onAdFullScreenContentClosed.size(), 0u);
}

TEST_F(AdScreenTest, AutocloseClosesAnOpenedAdAtTheNextFrameWithoutAReward) {
  ads().sandbox().autoClose = true;
  auto ad = rewarded();
  showRewarded(*ad);
  frames(1);
  EXPECT_EQ(take(), (Lines{"pause", "opened", "impression", "paid 12000 USD"}));
  frames(1);
  EXPECT_EQ(take(), (Lines{"resume", "closed"}));
  EXPECT_FALSE(ads().screen().showing());
}

TEST_F(AdScreenTest, ARewardGrantedBeforeTheAutocloseArrivesBeforeTheClose) {
  ads().sandbox().autoClose = true;
  auto ad = rewarded();
  showRewarded(*ad);
  frames(1);
  take();
  // The ad opened in the frame before, and autoclose acts in the next one. A grant between the two
  // is queued ahead of the close.
  ASSERT_EQ(ads().screen().grantReward(), "");
  frames(1);
  EXPECT_EQ(take(), (Lines{"reward 1 Reward", "resume", "closed"}));
}

TEST_F(AdScreenTest, OnTheDesktopARewardedAdGrantsItsRewardAfterItsCountdown) {
  ads().sandbox().rewardCountdownSeconds = 5;
  auto ad = rewarded();
  showRewarded(*ad);
  frames(1);
  take();
  // The frame that opens the ad does not count down, so the full 5 seconds are left after it.
  EXPECT_NEAR(ads().screen().view()->rewardSecondsLeft, 5, 1e-9);
  frames(299);
  EXPECT_TRUE(take().empty());
  // 299 frames take 299/60 s from the 5 s, which leaves 1/60 s; the 300th frame then grants the
  // reward. The tolerance absorbs the rounding of 299 additions.
  EXPECT_NEAR(ads().screen().view()->rewardSecondsLeft, 1.0 / 60, 1e-6);
  frames(1);
  EXPECT_EQ(take(), Lines{"reward 1 Reward"});
  EXPECT_TRUE(ads().screen().view()->rewardGranted);
  // After the grant the countdown reads -1 instead of 0, so no countdown can be told from one that
  // has just run out.
  EXPECT_EQ(ads().screen().view()->rewardSecondsLeft, -1);
  frames(600);
  EXPECT_TRUE(take().empty()) << "once per show";
  EXPECT_TRUE(ads().screen().showing()) << "the player closes it";
}

TEST_F(AdScreenTest, ClosingBeforeTheCountdownEndsGrantsNothing) {
  ads().sandbox().rewardCountdownSeconds = 5;
  auto ad = rewarded();
  showRewarded(*ad);
  // The first frame opens the ad and the other 59 count down, so about 4 of the 5 seconds are left
  // at the close. The 600 frames afterwards last 10 s, well past the time the reward would have
  // come.
  frames(60);
  take();
  ASSERT_EQ(ads().screen().close(), "");
  frames(600);
  EXPECT_EQ(take(), (Lines{"resume", "closed"}));
}

TEST_F(AdScreenTest, ThePauseAndResumeNoticesReachEveryActiveBehaviour) {
  Lines other;
  noticeProbe(other);
  GameObject* hidden = e().createObject("Hidden");
  Lines hiddenHeard;
  // The recorder is attached before the object is made inactive, so an empty list means that the
  // notice was not delivered, not that the probe had nowhere to write.
  hidden->addComponent<NoticeProbe>()->record = &hiddenHeard;
  hidden->setActive(false);
  auto appOpen = loadedAppOpen();
  appOpen->show();
  frames(1);
  ASSERT_EQ(ads().screen().close(), "");
  frames(1);
  EXPECT_EQ(other, (Lines{"pause", "resume"}));
  EXPECT_TRUE(hiddenHeard.empty());
}

}  // namespace
}  // namespace hd::test
