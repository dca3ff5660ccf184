// The custom banner: one walk down the three floors at the bottom left, the restart from the
// high floor 3 seconds after a low-floor failure while it is wanted, what happens when it is
// no longer wanted, and the coordinator's two custom-banner requests.
#include "ads/AdmobBannerCustom.hpp"

#include <gtest/gtest.h>

#include "ads/AdmobBanner.hpp"
#include "analytics/AnalyticsManager.hpp"
#include "engine/analytics_sdk/analytics_service.hpp"
#include "tests/ads/ads_fixture.hpp"

namespace hd::test {
namespace {

using Lines = std::vector<std::string>;

// CustomBannerCoordinatorTest pads these same ids with white space, so the constants also serve as
// its expected trimmed values.
constexpr const char* kHf = "unit/custom-hf";
constexpr const char* kMf = "unit/custom-mf";
constexpr const char* kLf = "unit/custom-lf";

class AdmobBannerCustomTest : public AdsGameTest {
 protected:
  void SetUp() override {
    AdsGameTest::SetUp();
    add<AnalyticsManager>("Analytics");
  }
  // The ids are set before the first frame runs, and that frame passes before the test makes any
  // request.
  AdmobBannerCustom* banner() {
    auto* b = add<AdmobBannerCustom>("CustomBanner");
    b->customBannerId_hf = kHf;
    b->customBannerId_mf = kMf;
    b->customBannerId_lf = kLf;
    frames(1);
    return b;
  }
  // Sets all three floors at once, so a case states its whole outcome. Call it after
  // freshEngine(), as the looped tests do, so that the rules land in the engine the case uses.
  void fills(bool hf, bool mf, bool lf) {
    ads().sandbox().units[kHf] = FillRule{hf, 0};
    ads().sandbox().units[kMf] = FillRule{mf, 0};
    ads().sandbox().units[kLf] = FillRule{lf, 0};
  }
  // The ADS events sent since the last clear, without their prefix.
  Lines events() {
    Lines out;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The channel check leaves out events recorded on other channels, and substr(4) drops "ADS_".
    for (const AnalyticsEvent& ev : e().service<hd::AnalyticsService>().events())
      if (ev.channel == EventChannel::Sdk && ev.name.rfind("ADS_", 0) == 0) out.push_back(ev.name.substr(4));
    return out;
  }
  // Empties the events and the captured log but not the ad load requests, so tests that check for
  // new loads take a count beforehand and compare with it.
  void clear() {
    e().service<hd::AnalyticsService>().clearEvents();
    e().log().clearCaptured();
  }
  // Counts requests, whether they filled or failed.
  std::size_t loadsOf(const std::string& unit) {
    std::size_t n = 0;
    for (const LoadRequest& r : ads().loadRequests()) n += r.unitId == unit;
    return n;
  }
  // Counts the floors that hold a view, from 0 to 3; a walk that replaces each failed view with
  // the next floor's keeps this at 1.
  static int views(const AdmobBannerCustom& b) {
    return int(bool(b.customBannerView_hf)) + int(bool(b.customBannerView_mf)) + int(bool(b.customBannerView_lf));
  }
};

// Each case fixes which floor fills, then compares events, log lines and the banner on screen.
// With only the medium floor filling, the first frame brings the high floor's failure and the
// second shows the medium banner; the third must change nothing.
TEST_F(AdmobBannerCustomTest, OneWalkDownTheFloorsShowsTheFirstThatFillsAtTheBottomLeft) {
  struct Case {
    const char* name;
    bool hf, mf, lf;
    Lines events;
    Lines logs;
    const char* onScreen;  // nullptr: nothing
  };
  const Case cases[] = {
      {"high floor fills", true, false, false, {"customBannerView_hf_Show"},
       {"Destroy Custom Banner", "HandleOnAdLoaded_hf"}, kHf},
      {"medium floor fills", false, true, false,
       {"HandleOnAdFailedToLoad_hf_True", "HandleOnAdFailedToLoad_hf", "customBannerView_mf_Show"},
       {"Destroy Custom Banner", "customBannerView_HandleOnAdFailedToLoad_hf", "HandleOnAdLoaded_mf"}, kMf},
      {"low floor fills", false, false, true,
       {"HandleOnAdFailedToLoad_hf_True", "HandleOnAdFailedToLoad_hf", "HandleOnAdFailedToLoad_mf_True",
        "customBannerView_lf_Show"},
       {"Destroy Custom Banner", "customBannerView_HandleOnAdFailedToLoad_hf",
        "customBannerView_HandleOnAdFailedToLoad_mf", "HandleOnAdLoaded_lf"},
       kLf},
      {"nothing fills", false, false, false,
       {"HandleOnAdFailedToLoad_hf_True", "HandleOnAdFailedToLoad_hf", "HandleOnAdFailedToLoad_mf_True",
        "HandleOnAdFailedToLoad_lf_True"},
       {"Destroy Custom Banner", "customBannerView_HandleOnAdFailedToLoad_hf",
        "customBannerView_HandleOnAdFailedToLoad_mf", "customBannerView_HandleOnAdFailedToLoad_lf"},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine for each case keeps the events, logs and pending retries of the previous one
    // out of the exact comparisons below.
    freshEngine();
    AdmobBannerCustom* b = banner();
    fills(c.hf, c.mf, c.lf);
    b->ShowCustomBanner();
    EXPECT_TRUE(b->canShowBanner);
    // The count is taken before each frame, so it covers the view made by the call itself and
    // those that follow the first two answers. Three frames are enough for all three floors to
    // answer.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(views(*b), 1) << "one view at a time";
      frames(1);
    }
    EXPECT_EQ(events(), c.events);
    EXPECT_EQ(errors(), c.logs);
    auto shown = ads().banners().onScreen();
    if (!c.onScreen) {
      EXPECT_TRUE(shown.empty());
      // With no floor left to try, the only thing still going is the delayed restart from the high
      // floor.
      EXPECT_TRUE(b->isInvoking("RequestBanner_hf"));
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].unitId, c.onScreen);
    EXPECT_EQ(shown[0].size, kMediumRectangleAdSize);
    EXPECT_EQ(shown[0].position, AdPosition::BottomLeft);
    EXPECT_FALSE(b->isInvoking("RequestBanner_hf"));
  }
}

TEST_F(AdmobBannerCustomTest, AFailedWalkStartsAgainFromTheHighFloorThreeSecondsLaterWhileWanted) {
  AdmobBannerCustom* b = banner();
  fills(false, false, false);
  b->ShowCustomBanner();
  frames(3);  // the low floor failed in the third frame
  for (int walk = 2; walk <= 4; ++walk) {
    // The test counts 60 frames to a second, so the restart is due on frame 180 after the failure.
    // At walk 2, 179 frames still leave one high-floor load, and one more frame makes it two.
    frames(3 * 60 - 1);
    EXPECT_EQ(loadsOf(kHf), std::size_t(walk - 1)) << "not before 3 s";
    frames(1);
    EXPECT_EQ(loadsOf(kHf), std::size_t(walk));
    frames(3);  // down to the low floor, which fails again
    EXPECT_EQ(loadsOf(kLf), std::size_t(walk));
  }
  EXPECT_TRUE(b->canShowBanner);
}

TEST_F(AdmobBannerCustomTest, ShowingAgainWhileARetryIsPendingKeepsOneRetryChain) {
  AdmobBannerCustom* b = banner();
  fills(false, false, false);
  // The calls come 60 frames apart, so the second and third arrive while the retry from the first
  // walk, due 180 frames after its failure, is still waiting.
  for (int call = 0; call < 5; ++call) {
    b->ShowCustomBanner();
    frames(60);
  }
  // No floor fills in this test, so each low-floor load stands for one failed walk.
  const auto lowFailures = [&] { return loadsOf(kLf); };
  const std::size_t before = lowFailures();
  frames(30 * 60);
  // One chain: a walk (3 frames) every 3 s, so ten low-floor failures in 30 s, not one per call.
  const std::size_t walks = lowFailures() - before;
  // A cycle is 3 frames of walking plus 180 of waiting. 1800 / 183 is about 9.8, so the window
  // holds 9 or 10 walks depending on where in the cycle it begins; five parallel chains would give
  // far more.
  EXPECT_GE(walks, 9u);
  EXPECT_LE(walks, 10u);
}

// The first walk fails at frame 3, which makes its retry due at frame 183. The second request
// comes at frame 63 and has failed by frame 66, when the banner is destroyed with that first retry
// still pending.
TEST_F(AdmobBannerCustomTest, AfterDestroyTheRetryLeftPendingSendsOneCanShowBannerAndNothingElse) {
  AdmobBannerCustom* b = banner();
  fills(false, false, false);
  b->ShowCustomBanner();
  frames(3);
  frames(60);
  b->ShowCustomBanner();  // the first retry is still pending: it carries the new walk on
  frames(3);
  clear();
  const auto loadsBefore = ads().loadRequests().size();
  b->DestroyCustomBanner();
  EXPECT_EQ(views(*b), 0);
  EXPECT_FALSE(b->canShowBanner);
  EXPECT_TRUE(b->isInvoking("RequestBanner_hf")) << "a destroy leaves the retry pending";
  // Four seconds outlast the wait of either walk's failure, so a second retry would show up here
  // as another canShowBanner event.
  frames(4 * 60);
  EXPECT_EQ(events(), Lines{"canShowBanner"});
  EXPECT_EQ(errors(), Lines{"Destroy Custom Banner"});
  EXPECT_EQ(ads().loadRequests().size(), loadsBefore);
  EXPECT_TRUE(ads().banners().onScreen().empty());
  EXPECT_FALSE(b->isInvoking("RequestBanner_hf"));
}

TEST_F(AdmobBannerCustomTest, DestroyWhileALoadIsOnItsWayLeavesNothing) {
  AdmobBannerCustom* b = banner();
  fills(true, true, true);
  b->ShowCustomBanner();
  // No frame runs between the two calls, so the load has been asked for but not answered. Every
  // floor would fill, which means that an answer getting through would be visible.
  b->DestroyCustomBanner();
  // Removes the lines written by the show and the destroy, leaving only what the following frames
  // produce.
  clear();
  frames(2);
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(ads().banners().onScreen().empty());
  EXPECT_EQ(views(*b), 0);
}

// A floor that answers after the banner stopped being wanted (only a script can get there:
// a destroy drops the view with its answer).
TEST_F(AdmobBannerCustomTest, AFloorAnsweringWhenNotWantedDestroysWhatRemainsOrStops) {
  // A fill in this state must take its own view down, while a failure must end the walk without
  // moving to the next floor or scheduling a retry.
  struct Case {
    const char* floor;  // the floors above it fail
    bool fills;
    Lines events;   // once the floor answered
    Lines logs;
  };
  const Case cases[] = {
      {"hf", true, {"customBannerView_hf_Show_false"}, {"DestroyCustomBanner_hf", "Destroy Custom Banner"}},
      {"mf", true, {"customBannerView_mf_Show_false"}, {"DestroyCustomBanner_mf", "Destroy Custom Banner"}},
      {"lf", true, {"customBannerView_lf_Show_false"}, {"DestroyCustomBanner_lf", "Destroy Custom Banner"}},
      {"hf", false, {"HandleOnAdFailedToLoad_hf_False"}, {"customBannerView_HandleOnAdFailedToLoad_hf"}},
      {"mf", false, {"HandleOnAdFailedToLoad_mf_False"}, {"customBannerView_HandleOnAdFailedToLoad_mf"}},
      {"lf", false, {"HandleOnAdFailedToLoad_lf_False"}, {"customBannerView_HandleOnAdFailedToLoad_lf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.floor) + (c.fills ? " fills" : " fails"));
    freshEngine();
    AdmobBannerCustom* b = banner();
    const std::string floor = c.floor;
    // Each failed floor takes one frame, so for "mf" one frame passes: the high floor fails and
    // the medium one is asked for, with its answer due in the next frame.
    const int before = floor == "hf" ? 0 : floor == "mf" ? 1 : 2;  // frames until that floor is asked for
    // Only the floor under test can fill. Those above it always fail, which is what lets the walk
    // reach it.
    fills(floor == "hf" && c.fills, floor == "mf" && c.fills, floor == "lf" && c.fills);
    b->ShowCustomBanner();
    frames(before);
    // Changing the flag directly leaves the view and its load in place; DestroyCustomBanner would
    // drop both and no answer would arrive.
    b->canShowBanner = false;
    clear();
    const auto loadsBefore = ads().loadRequests().size();
    frames(1);
    EXPECT_EQ(events(), c.events);
    EXPECT_EQ(errors(), c.logs);
    EXPECT_TRUE(ads().banners().onScreen().empty());
    EXPECT_EQ(views(*b), c.fills ? 0 : 1) << "a failed view stays until the next request";
    EXPECT_FALSE(b->isInvoking("RequestBanner_hf"));
    // Longer than the 3-second retry delay, so a retry scheduled by mistake would have made its
    // request by now.
    frames(4 * 60);
    EXPECT_EQ(ads().loadRequests().size(), loadsBefore) << "nothing more is asked for";
  }
}

TEST_F(AdmobBannerCustomTest, TestModeAsksForThePublishedTestUnitOnEveryFloor) {
  AdmobBannerCustom* b = banner();
  b->TestAds = true;
  // The test unit is made to fail because a fill would end the walk at the first floor, and the
  // other two would never be asked for.
  ads().sandbox().units[AdmobBannerCustom::kTestUnitId] = FillRule{false, 0};
  b->ShowCustomBanner();
  frames(3);
  Lines units;
  // Only banner requests are compared, so loads of other ad formats cannot disturb the list.
  for (const LoadRequest& r : ads().loadRequests())
    if (r.format == AdFormat::Banner) units.push_back(r.unitId);
  EXPECT_EQ(units, Lines(3, AdmobBannerCustom::kTestUnitId));
}

TEST_F(AdmobBannerCustomTest, ShowingAgainStartsOverFromTheHighFloor) {
  AdmobBannerCustom* b = banner();
  fills(false, true, false);
  b->ShowCustomBanner();
  // One frame for the high floor to fail and one for the medium floor to fill.
  frames(2);
  ASSERT_EQ(ads().banners().onScreen().size(), 1u);
  b->ShowCustomBanner();
  // No frame has run since the second call, so the single view must be the new high-floor one,
  // with the medium view already gone.
  EXPECT_EQ(views(*b), 1);
  EXPECT_TRUE(b->customBannerView_hf);
  EXPECT_TRUE(ads().banners().onScreen().empty()) << "the shown medium banner went with the destroy";
  frames(2);
  EXPECT_EQ(ads().banners().onScreen()[0].unitId, kMf);
}

// The coordinator's custom-banner requests and what it hands the component at creation.
class CustomBannerCoordinatorTest : public AdmobBannerCustomTest {
 protected:
  struct Made {
    AdsManager* manager;
    AdmobBannerCustom* custom;
  };
  // Builds the coordinator and both banner components on one object.
  Made coordinatorWithBanners(AdsManager::AdsType type = AdsManager::AdsType::LiveAds) {
    GameObject* o = e().createObject("AdsManager");
    // The object stays inactive while components are added and fields set, so that the coordinator
    // finds its siblings, ids and ad type in place when activation creates it.
    o->setActive(false);
    auto* m = o->addComponent<AdsManager>();
    o->addComponent<AdmobBanner>();
    auto* custom = o->addComponent<AdmobBannerCustom>();
    m->adsType = type;
    // Spaces, a tab and a line break surround the ids in different places, so trimming is tested
    // at both ends.
    m->CustomBannerID_HF = " unit/custom-hf\t";
    m->CustomBannerID_MF = "\nunit/custom-mf ";
    m->CustomBannerID_LF = "unit/custom-lf  ";
    o->setActive(true);
    return {m, custom};
  }
};

TEST_F(CustomBannerCoordinatorTest, CreationHandsOverTheTrimmedUnitsAndTestMode) {
  Made c = coordinatorWithBanners();
  EXPECT_EQ(c.manager->admobBannerCustom, c.custom);
  EXPECT_EQ(c.custom->customBannerId_hf, kHf);
  EXPECT_EQ(c.custom->customBannerId_mf, kMf);
  EXPECT_EQ(c.custom->customBannerId_lf, kLf);
  EXPECT_FALSE(c.custom->TestAds);
  // The second coordinator gets its own engine, so the first one cannot affect it.
  freshEngine();
  EXPECT_TRUE(coordinatorWithBanners(AdsManager::AdsType::TestAds).custom->TestAds);
}

TEST_F(CustomBannerCoordinatorTest, RequestsBeforeTheNetworkIsReadyOnlyWriteTheirFirstLine) {
  // Holding initialization keeps the coordinator in its not-ready state for the whole test,
  // however many frames run.
  ads().sandbox().init = InitOutcome::Hold;
  Made c = coordinatorWithBanners();
  frames(2);
  clear();
  c.manager->_ShowCustomBanner();
  c.manager->_DestroyCustomBannerAd();
  frames(2);
  // The first line of each request appears, but neither the "adsLoaded" line nor the component's
  // own destroy line does, which shows that the request stopped before reaching the banner.
  EXPECT_EQ(count("_ShowCustomBanner"), 1u);
  EXPECT_EQ(count("_DestroyCustomBannerAd"), 1u);
  EXPECT_EQ(count("adsLoaded _ShowCustomBanner"), 0u);
  EXPECT_EQ(count("Destroy Custom Banner"), 0u);
  EXPECT_FALSE(c.custom->canShowBanner);
  EXPECT_EQ(loads(AdFormat::Banner), 0u);
}

TEST_F(CustomBannerCoordinatorTest, OnceReadyTheRequestsShowAndDestroyTheCustomBanner) {
  Made c = coordinatorWithBanners();
  frames(2);
  // The rest of the test means nothing unless initialization has finished, so it stops here
  // otherwise.
  ASSERT_TRUE(c.manager->adsLoaded);
  clear();
  c.manager->_ShowCustomBanner();
  frames(1);
  // "Destroy Custom Banner" is expected on showing too, because a show clears the previous view
  // before it asks for the high floor.
  for (const char* line : {"_ShowCustomBanner", "adsLoaded _ShowCustomBanner", "Destroy Custom Banner",
                           "HandleOnAdLoaded_hf"})
    EXPECT_TRUE(logged(LogLevel::Error, line)) << line;
  EXPECT_TRUE(c.custom->canShowBanner);
  ASSERT_EQ(ads().banners().onScreen().size(), 1u);
  clear();
  c.manager->_DestroyCustomBannerAd();
  for (const char* line : {"_DestroyCustomBannerAd", "adsLoaded _DestroyCustomBannerAd", "Destroy Custom Banner"})
    EXPECT_TRUE(logged(LogLevel::Error, line)) << line;
  EXPECT_FALSE(c.custom->canShowBanner);
  EXPECT_TRUE(ads().banners().onScreen().empty());
}

// Both components sit on one object and use the same method name for their retry, so a pending
// check made by name across the object would confuse them.
TEST_F(CustomBannerCoordinatorTest, EachBannerHasItsOwnPendingRetry) {
  Made c = coordinatorWithBanners();
  auto* standard = c.manager->admobBanner;
  standard->bannerId_hf = "unit/banner-hf";
  standard->bannerId_mf = "unit/banner-mf";
  standard->bannerId_lf = "unit/banner-lf";
  // Changing the default rule makes every unit without a rule of its own fail, which covers the
  // floors of both banners.
  ads().sandbox().defaultRule.fill = false;
  frames(2);
  c.manager->_ShowCustomBanner();
  frames(3);
  ASSERT_TRUE(c.custom->isInvoking("RequestBanner_hf"));
  c.manager->_ShowBannerAd("");
  frames(3);
  EXPECT_TRUE(standard->isInvoking("RequestBanner_hf")) << "the custom banner's retry does not hold the climb back";
  // One complete failed walk of the standard banner counts as one attempt, even with the custom
  // banner's retry pending.
  EXPECT_EQ(standard->bannerRetryAttempt_lf, 1);
}

}  // namespace
}  // namespace hd::test
