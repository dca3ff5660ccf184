// The rewarded video: keeping one ad loaded, showing it with the caller's two actions, and
// requesting again after a close, a failed show or a show attempt without an ad.
#include "ads/AdmobRewarded.hpp"

#include <gtest/gtest.h>

#include "tests/ads/ads_fixture.hpp"

namespace hd::test {
namespace {

// Drives the rewarded component against a sandboxed ad network, one engine frame at a time. A test
// builds the coordinator, runs a frame in which the start requests an ad and another in which the
// answer arrives, then rewards, closes or fails the ad by hand, since automatic closing is off.
// Results are read from two counters raised by the callbacks, the component's fields, the captured
// log and the list of load requests. `video` has to be set, by ready() or from coordinator(),
// before show() is called.
class AdmobRewardedTest : public AdsGameTest {
 protected:
  void SetUp() override {
    AdsGameTest::SetUp();
    ads().sandbox().autoClose = false;
  }
  // The caller's two actions, counted.
  void show() {
    video->ShowRewardedVideo([this] { ++rewards; }, [this] { ++notAvailable; });
  }
  AdmobRewarded* ready() {
    video = coordinator().rewarded;
    frames(2);  // started, then the first load filled
    EXPECT_TRUE(video->adisLoaded);
    return video;
  }
  // Belongs to the current engine, so it has to be taken again after freshEngine() replaces that
  // engine.
  AdmobRewarded* video = nullptr;
  int rewards = 0;
  int notAvailable = 0;
};

TEST_F(AdmobRewardedTest, StartRequestsTheCoordinatorsUnitOrInTestModeThePublishedTestUnit) {
  struct Case {
    bool testAds;
    const char* unit;
  };
  const Case cases[] = {{false, "unit/rewarded"}, {true, AdmobRewarded::kTestUnitId}};
  for (const Case& c : cases) {
    // loads() and count() cover everything since the engine was made, so without a new one the
    // second row would see two loads instead of one.
    freshEngine();
    // Runs before the object wakes, so TestAds is already set when the start picks its unit.
    coordinator([&](AdsManager&, AdmobRewarded& r, AppOpenAdManager&) { r.TestAds = c.testAds; });
    frames(1);
    ASSERT_EQ(loads(AdFormat::Rewarded), 1u);
    EXPECT_EQ(ads().loadRequests()[0].unitId, c.unit);
    EXPECT_EQ(count("Loading the rewarded ad."), 1u);
  }
}

TEST_F(AdmobRewardedTest, ALoadedAdIsHeldAndLoggedWithItsResponse) {
  video = coordinator().rewarded;
  frames(1);
  EXPECT_FALSE(video->adisLoaded);
  frames(1);
  EXPECT_TRUE(video->adisLoaded);
  ASSERT_TRUE(video->rewardedAd);
  EXPECT_TRUE(logged(LogLevel::Info, "Rewarded ad loaded with response : " + video->rewardedAd->responseInfo().toString()));
}

TEST_F(AdmobRewardedTest, TheRewardActionRunsOnceWhenEarnedAndTheCloseRequestsAgain) {
  ready();
  show();
  frames(1);
  // The flag drops only with the close, so on its own it does not tell that an ad can be shown.
  EXPECT_TRUE(video->adisLoaded) << "still true while showing";
  ASSERT_EQ(ads().screen().grantReward(), "");
  // The reward reaches the caller's action in the frame after it is granted.
  frames(1);
  EXPECT_EQ(rewards, 1);
  ASSERT_EQ(ads().screen().close(), "");
  frames(1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(notAvailable, 0);
  EXPECT_FALSE(video->adisLoaded);
  // One load from the start and one from the close.
  EXPECT_EQ(loads(AdFormat::Rewarded), 2u);
  for (const char* line : {"Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.",
                           "Rewarded ad paid 12000 USD.", "Rewarded ad full screen content closed."})
    EXPECT_EQ(count(line), 1u) << line;
  frames(1);
  EXPECT_TRUE(video->adisLoaded);
}

TEST_F(AdmobRewardedTest, AVideoClosedEarlyCallsNeitherAction) {
  ready();
  show();
  frames(1);
  ASSERT_EQ(ads().screen().close(), "");
  frames(1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(notAvailable, 0);
}

TEST_F(AdmobRewardedTest, AVideoThatFailsToOpenCallsNeitherActionAndRequestsAgain) {
  ready();
  show();
  // No frame runs after show(), unlike in the close tests, which first let the ad open.
  ASSERT_EQ(ads().screen().failToOpen(), "");
  frames(1);
  EXPECT_EQ(rewards + notAvailable, 0);
  EXPECT_TRUE(logged(LogLevel::Error,
                     "Rewarded ad failed to open full screen content with error : The ad failed to show full screen content."));
  EXPECT_EQ(loads(AdFormat::Rewarded), 2u);
}

TEST_F(AdmobRewardedTest, WithoutAShowableAdNotAvailableRunsAndThenANewRequest) {
  struct Case {
    const char* name;
    bool giveActions;
    std::function<void()> arrange;
  };
  // In the second row the single loaded ad is already used up by show(), so the next attempt has
  // none to offer although adisLoaded was still true.
  const Case cases[] = {
      {"nothing loaded yet", true, [this] { video = coordinator().rewarded; frames(1); }},
      {"one shown and still on screen", true, [this] { ready(); show(); notAvailable = 0; }},
      {"no actions given", false, [this] { video = coordinator().rewarded; frames(1); }},
  };
  for (const Case& c : cases) {
    freshEngine();  // SetUp again: autoclose off
    rewards = notAvailable = 0;
    c.arrange();
    // Taken after the arrangement, which already made the start's request: before is 1 and the
    // attempt has to bring it to 2.
    const std::size_t before = loads(AdFormat::Rewarded);
    bool ranBeforeRequest = false;
    if (c.giveActions) {
      video->ShowRewardedVideo([this] { ++rewards; }, [&] {
        ++notAvailable;
        // True only if the count has not moved yet when the action runs, which proves the order:
        // first the action, then the request. Without actions it stays false.
        ranBeforeRequest = loads(AdFormat::Rewarded) == before;
      });
    } else {
      video->ShowRewardedVideo(nullptr, nullptr);
    }
    EXPECT_EQ(notAvailable, c.giveActions ? 1 : 0) << c.name;
    EXPECT_EQ(ranBeforeRequest, c.giveActions) << c.name;
    // No frame has run since the attempt, so the request is made within ShowRewardedVideo()
    // itself.
    EXPECT_EQ(loads(AdFormat::Rewarded), before + 1) << c.name;
    EXPECT_FALSE(video->adisLoaded) << c.name;
    EXPECT_EQ(rewards, 0) << c.name;
  }
}

TEST_F(AdmobRewardedTest, AUnitThatKeepsFailingIsAskedOncePerAttemptAndNeverByTimer) {
  ads().sandbox().units["unit/rewarded"] = FillRule{false, 0};
  video = coordinator().rewarded;
  // Far more frames than an answer needs, so a retry by timer would show up as a second load.
  frames(600);
  EXPECT_EQ(loads(AdFormat::Rewarded), 1u);
  EXPECT_EQ(count("Rewarded ad failed to load an ad with error : No fill."), 1u);
  show();
  frames(600);
  EXPECT_EQ(notAvailable, 1);
  EXPECT_EQ(loads(AdFormat::Rewarded), 2u);
}

TEST_F(AdmobRewardedTest, TheOfferChecksAdisLoadedFirstAndThenGoesThroughShowRewardedVideo) {
  ads().sandbox().units["unit/rewarded"] = FillRule{false, 0};
  video = coordinator().rewarded;
  frames(2);
  video->OfferRewardedVideo();
  EXPECT_EQ(count("Rewarded offer: not available."), 1u);
  EXPECT_EQ(loads(AdFormat::Rewarded), 1u) << "an offer while not loaded makes no request";

  // With the rule gone the unit fills again, but the component does not ask by itself after a
  // failed load, hence the explicit request.
  ads().sandbox().units.clear();
  video->RequestRewardedVideoAd();
  frames(1);
  video->OfferRewardedVideo();
  frames(1);
  ASSERT_EQ(ads().screen().grantReward(), "");
  ASSERT_EQ(ads().screen().close(), "");
  frames(1);
  EXPECT_EQ(count("Rewarded offer: reward earned."), 1u);
}

// The network keeps an ad until it is destroyed: a fresh request and the component's end
// each let go of the one held.
TEST_F(AdmobRewardedTest, TheHeldAdIsDestroyedByANewRequestAndWithTheComponent) {
  Coordinator c = coordinator();
  video = c.rewarded;
  frames(2);
  // This shared pointer keeps the ad object alive after the component lets go, so its destroyed
  // state can still be read.
  const std::shared_ptr<RewardedAd> first = video->rewardedAd;
  ASSERT_TRUE(first);
  video->RequestRewardedVideoAd();
  EXPECT_TRUE(first->isDestroyed()) << "replaced by a new request";
  EXPECT_FALSE(video->rewardedAd);
  frames(1);
  const std::shared_ptr<RewardedAd> second = video->rewardedAd;
  ASSERT_TRUE(second);
  // The destruction takes effect at the end of the frame, so one has to run before the check.
  e().destroy(c.object);
  frames(1);
  EXPECT_TRUE(second->isDestroyed()) << "the component is gone";
}

TEST_F(AdmobRewardedTest, AnAnswerForADestroyedComponentIsDropped) {
  Coordinator c = coordinator();
  e().destroy(c.object);  // gone at the end of the frame in which its start asks for an ad
  frames(3);
  // The request did go out, so there was an answer to drop.
  EXPECT_EQ(loads(AdFormat::Rewarded), 1u);
  EXPECT_EQ(count("Rewarded ad loaded with response : response sandbox-1 from SandboxNetwork for unit unit/rewarded"), 0u);
  EXPECT_EQ(count("Adapter: SandboxNetwork is initialized."), 0u);
  EXPECT_EQ(AdsManager::instance, nullptr);
  EXPECT_EQ(AppOpenAdManager::instance, nullptr);
}

}  // namespace
}  // namespace hd::test
