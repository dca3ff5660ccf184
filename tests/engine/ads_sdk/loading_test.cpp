// Loads: fill and no fill per ad unit over the default, delays, and what a filled ad says.
#include <gtest/gtest.h>

#include "tests/engine/ads_sdk/ads_fixture.hpp"

namespace hd::test {
namespace {

class AdLoadingTest : public AdsTest {
 protected:
  // Requests a rewarded ad; the answer is written to `out` as "filled <response id>" or "error <code>: <text>".
  void request(const std::string& unit, std::optional<std::string>& out) {
    // `out` is written during a later frame, so the caller's variable must live until then. The ad
    // is not kept; only its text leaves the callback.
    RewardedAd::load(unit, AdRequest{}, [&out](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
      if (ad) out = "filled " + ad->responseInfo().responseId;
      else out = "error " + std::to_string(int(error->code)) + ": " + error->text();
    });
  }
};

TEST_F(AdLoadingTest, EachUnitFollowsItsOwnRuleElseTheDefault) {
  struct Case {
    bool defaultFill;
    // nullopt means that no rule is stored for the unit, which leaves the decision to the default.
    // That differs from a stored rule that says false.
    std::optional<bool> unitFill;  // a rule for the unit asked for
    bool fills;
  };
  const Case cases[] = {
      {true, std::nullopt, true}, {false, std::nullopt, false}, {true, false, false},
      {false, true, true},        {true, true, true},
  };
  for (const Case& c : cases) {
    freshEngine();
    ads().sandbox().defaultRule.fill = c.defaultFill;
    if (c.unitFill) ads().sandbox().units["unit/asked"] = FillRule{*c.unitFill, 0};
    // The other unit always gets the opposite of the expected result. In the first case
    // "unit/asked" should fill, so "unit/other" is set to no fill, and a mixed-up lookup would
    // show.
    ads().sandbox().units["unit/other"] = FillRule{!c.fills, 0};  // another unit's rule changes nothing
    std::optional<std::string> answer;
    request("unit/asked", answer);
    frames(1);
    ASSERT_TRUE(answer.has_value());
    // The response number is 1 in each filling case because the engine is fresh each time. In the
    // failure message, -1 stands for a unit without a rule.
    EXPECT_EQ(*answer, c.fills ? "filled sandbox-1" : "error 3: No fill.")
        << "default " << c.defaultFill << ", unit rule " << (c.unitFill ? int(*c.unitFill) : -1);
  }
}

TEST_F(AdLoadingTest, AnAnswerComesAtTheNextFrameAndNeverInsideTheCall) {
  std::optional<std::string> answer;
  request("unit/a", answer);
  EXPECT_FALSE(answer.has_value());
  frames(1);
  EXPECT_EQ(answer, "filled sandbox-1");
}

TEST_F(AdLoadingTest, ADelayedUnitAnswersAfterItsSecondsOfUnscaledTime) {
  ads().sandbox().units["unit/slow"] = FillRule{false, 2.0};
  e().time().timeScale = 0;  // the network does not stand still with the game
  std::optional<std::string> answer;
  request("unit/slow", answer);
  // At 1/60 s a frame, 119 frames make about 1.98 s, just short of the delay; the next one reaches
  // 2 s.
  frames(119);
  EXPECT_FALSE(answer.has_value()) << "answered before 2 s";
  frames(1);
  EXPECT_EQ(answer, "error 3: No fill.");
}

TEST_F(AdLoadingTest, TheRuleAtTheTimeOfTheRequestDecides) {
  std::optional<std::string> before;
  std::optional<std::string> after;
  request("unit/a", before);
  // The first request is still unanswered here. If the rule were looked up when the answer is
  // delivered, `before` would report no fill as well.
  ads().sandbox().units["unit/a"] = FillRule{false, 0};
  request("unit/a", after);
  frames(1);
  EXPECT_EQ(before, "filled sandbox-1");
  EXPECT_EQ(after, "error 3: No fill.");
}

TEST_F(AdLoadingTest, AnEmptyUnitIsAnInvalidRequest) {
  std::optional<std::string> answer;
  // No rule is set, so the result is code 1 for a bad request and not code 3, which an unfilled
  // unit gives.
  request("", answer);
  frames(1);
  EXPECT_EQ(answer, "error 1: The ad unit id is empty.");
}

TEST_F(AdLoadingTest, AFilledAdKnowsItsUnitResponseAndFormat) {
  // Values other than plain defaults are set before the load, so the loaded ad has to report what
  // the sandbox was given.
  ads().sandbox().reward = Reward{20, "coins"};
  std::shared_ptr<RewardedAd> rewarded = loadedRewarded("unit/r");
  ASSERT_TRUE(rewarded);
  EXPECT_EQ(rewarded->format(), AdFormat::Rewarded);
  EXPECT_EQ(rewarded->responseInfo().toString(), "response sandbox-1 from SandboxNetwork for unit unit/r");
  EXPECT_EQ(rewarded->reward().amount, 20);
  EXPECT_EQ(rewarded->reward().type, "coins");
  EXPECT_TRUE(rewarded->canShowAd());

  std::shared_ptr<AppOpenAd> appOpen = loadedAppOpen("unit/o");
  ASSERT_TRUE(appOpen);
  EXPECT_EQ(appOpen->format(), AdFormat::AppOpen);
  EXPECT_EQ(appOpen->orientation(), ScreenOrientation::LandscapeLeft);
  // Response numbers run on across formats: the rewarded ad took 1, so the app open ad gets 2.
  EXPECT_EQ(appOpen->responseInfo().responseId, "sandbox-2");

  ASSERT_EQ(ads().loadRequests().size(), 2u);
  // Requests are kept in the order they were made, so index 1 is the app open load.
  EXPECT_EQ(ads().loadRequests()[1].format, AdFormat::AppOpen);
  EXPECT_EQ(ads().loadRequests()[1].unitId, "unit/o");
}

TEST_F(AdLoadingTest, ADestroyedAdCanNoLongerBeShownAndDropsItsHandlers) {
  std::shared_ptr<RewardedAd> ad = loadedRewarded();
  ASSERT_TRUE(ad);
  Lines events;
  recordEvents(*ad, events);
  ad->destroy();
  EXPECT_FALSE(ad->canShowAd());
  EXPECT_EQ(ad->onAdFullScreenContentOpened.size(), 0u);
  // The recorder was attached before destroy(), which removed it. The refused show therefore
  // leaves `events` empty, and the screen stays empty too.
  ad->show(nullptr);
  frames(1);
  EXPECT_FALSE(ads().screen().showing());
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace hd::test
