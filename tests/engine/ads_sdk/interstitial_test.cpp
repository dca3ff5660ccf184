// Interstitials of the sandbox network: loads answered by the unit's fill rule, and a show
// that goes through the shared full-screen machinery as an interstitial without a reward.
#include <gtest/gtest.h>

#include "tests/engine/ads_sdk/ads_fixture.hpp"

namespace hd::test {
namespace {

class InterstitialTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // Keeps a shown ad on screen until the test calls close(), so the state between opening and
    // closing can be checked. A test that wants the ad to close by itself turns this on again.
    ads().sandbox().autoClose = false;
  }
  // Loads an interstitial for `unit`; "filled <response>" or "error <code>: <text>" in `answer`.
  std::shared_ptr<InterstitialAd> load(const std::string& unit, std::optional<std::string>& answer) {
    // The callback runs after load() on the ad class has returned, so the ad goes into a shared
    // slot that the lambda co-owns. `answer` is captured by reference instead and must outlive the
    // load.
    auto got = std::make_shared<std::shared_ptr<InterstitialAd>>();
    InterstitialAd::load(unit, AdRequest{}, [&answer, got](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
      // The error is read without a check in the other branch, so this relies on an answer
      // carrying an error whenever it has no ad.
      if (ad && !error) answer = "filled " + ad->responseInfo().toString();
      else answer = "error " + std::to_string(int(error->code)) + ": " + error->text();
      *got = std::move(ad);
    });
    EXPECT_FALSE(answer.has_value()) << "never answered inside the call";
    frames(1);
    return *got;
  }
};

TEST_F(InterstitialTest, ALoadFollowsTheUnitsFillRuleAndIsRecordedAsAnInterstitial) {
  struct Case {
    const char* unit;
    bool fill;
    const char* answer;
  };
  const Case cases[] = {
      {"unit/interstitial", true, "filled response sandbox-1 from SandboxNetwork for unit unit/interstitial"},
      {"unit/interstitial", false, "error 3: No fill."},
      {"", true, "error 1: The ad unit id is empty."},
  };
  for (const Case& c : cases) {
    freshEngine();
    // The empty id gets no rule of its own; its error has to come from the id itself.
    if (*c.unit) ads().sandbox().units[c.unit] = FillRule{c.fill, 0};
    std::optional<std::string> answer;
    std::shared_ptr<InterstitialAd> ad = load(c.unit, answer);
    EXPECT_EQ(answer, c.answer) << c.unit << " " << c.fill;
    // The third case has `fill` true and still expects no ad, because the empty id is refused
    // before any fill matters.
    EXPECT_EQ(bool(ad), c.fill && *c.unit);
    // A load is recorded even when it ends in an error. The count is exactly one since each case
    // starts with a fresh engine.
    ASSERT_EQ(ads().loadRequests().size(), 1u);
    EXPECT_EQ(ads().loadRequests()[0].format, AdFormat::Interstitial);
    EXPECT_EQ(ads().loadRequests()[0].unitId, c.unit);
  }
}

TEST_F(InterstitialTest, AShowPutsItOnScreenAsAnInterstitialWithThePauseAndResumeNotices) {
  Lines timeline;
  noticeProbe(timeline);
  std::optional<std::string> answer;
  std::shared_ptr<InterstitialAd> ad = load("unit/interstitial", answer);
  ASSERT_TRUE(ad);
  // The notice probe and the ad's events write into the same list, so the final comparison also
  // checks their order relative to each other.
  recordEvents(*ad, timeline);
  EXPECT_EQ(ad->format(), AdFormat::Interstitial);
  EXPECT_TRUE(ad->canShowAd());
  ad->show();
  // The ad stops being showable within show() itself, before a frame has run.
  EXPECT_FALSE(ad->canShowAd()) << "shown once";
  ASSERT_TRUE(ads().screen().view().has_value());
  EXPECT_EQ(ads().screen().view()->format, AdFormat::Interstitial);
  EXPECT_EQ(ads().screen().view()->unitId, "unit/interstitial");
  frames(1);
  EXPECT_EQ(ads().screen().grantReward(), "the ad on screen is an interstitial ad, which has no reward");
  // Screen operations return an empty text on success and the reason otherwise, as the refused
  // reward above does.
  ASSERT_EQ(ads().screen().close(), "");
  frames(1);
  EXPECT_EQ(timeline, (Lines{"pause", "opened", "impression", "paid 12000 USD", "resume", "closed"}));
}

TEST_F(InterstitialTest, AShownOrDestroyedInterstitialFailsToOpenAndLeavesTheScreenEmpty) {
  struct Case {
    const char* name;
    bool showFirst;
    bool destroy;
    const char* failure;
  };
  const Case cases[] = {
      {"shown", true, false, "failed: The ad has already been shown."},
      {"destroyed", false, true, "failed: The ad was destroyed."},
  };
  for (const Case& c : cases) {
    freshEngine();
    // Replaces the false from SetUp, so that the first show in the "shown" case ends without a
    // close() call.
    ads().sandbox().autoClose = true;
    std::optional<std::string> answer;
    std::shared_ptr<InterstitialAd> ad = load("unit/interstitial", answer);
    ASSERT_TRUE(ad);
    if (c.showFirst) {
      ad->show();
      frames(2);  // opened and closed by itself
    }
    if (c.destroy) ad->destroy();
    // Recording starts after the first show or the destroy, so the list holds the outcome of the
    // second attempt alone. Handlers added after destroy() still receive the failure.
    Lines events;
    recordEvents(*ad, events);
    ad->show();
    EXPECT_FALSE(ads().screen().showing()) << c.name;
    frames(1);
    EXPECT_EQ(events, Lines{c.failure}) << c.name;
  }
}

}  // namespace
}  // namespace hd::test
