// The app-open ad: loading, the four-hour availability rule, `isShowingAd` through a show,
// and a show attempt that turns into a request.
#include "ads/AppOpenAdManager.hpp"

#include <gtest/gtest.h>

#include "tests/ads/ads_fixture.hpp"

namespace hd::test {
namespace {

// Drives an app-open ad manager frame by frame against a sandboxed ad service. The first frame
// runs the start step and sends a load request, the second delivers the ad, and opening, closing
// or failing to open each leads to another request. SetUp turns off the sandbox's auto close, so
// an ad stays on screen until a test calls close() or failToOpen(). The pointer appOpen starts
// null: a test must call ready() or take it from coordinator() before using it.
class AppOpenAdManagerTest : public AdsGameTest {
 protected:
  void SetUp() override {
    AdsGameTest::SetUp();
    ads().sandbox().autoClose = false;
  }
  AppOpenAdManager* ready() {
    appOpen = coordinator().appOpen;
    frames(2);
    EXPECT_TRUE(appOpen->ad);
    return appOpen;
  }
  AppOpenAdManager* appOpen = nullptr;
};

TEST_F(AppOpenAdManagerTest, StartSetsTheInstanceAndLoadsTheUnitOrInTestModeThePublishedTestUnit) {
  struct Case {
    bool testAds;
    const char* unit;
  };
  const Case cases[] = {{false, "unit/app-open"}, {true, AppOpenAdManager::kTestUnitId}};
  for (const Case& c : cases) {
    // A fresh engine per case keeps the load count at 1 in the second case too, and has instance
    // null again before the start step.
    freshEngine();
    // The callback sets TestAds before the first frame. The request goes out in that frame with
    // the unit the flag selects, so setting it later would come too late.
    appOpen = coordinator([&](AdsManager&, AdmobRewarded&, AppOpenAdManager& a) { a.TestAds = c.testAds; }).appOpen;
    EXPECT_EQ(AppOpenAdManager::instance, nullptr) << "set in the start step";
    frames(1);
    EXPECT_EQ(AppOpenAdManager::instance, appOpen);
    ASSERT_EQ(loads(AdFormat::AppOpen), 1u);
    EXPECT_EQ(ads().loadRequests().back().unitId, c.unit);
    frames(1);
    ASSERT_TRUE(appOpen->ad);
    EXPECT_EQ(appOpen->ad->orientation(), ScreenOrientation::LandscapeLeft);
  }
}

TEST_F(AppOpenAdManagerTest, AnAdIsAvailableForStrictlyLessThanFourHoursAfterItLoaded) {
  struct Case {
    double secondsLater;
    bool available;
  };
  // The limit is 4 * 3600 = 14400 s: an ad 14399 s old is available, one of exactly 14400 s is
  // not.
  const Case cases[] = {{0, true}, {4 * 3600 - 1, true}, {4 * 3600, false}, {5 * 3600, false}};
  for (const Case& c : cases) {
    freshEngine();
    // Loading at 22:00 puts the limit past midnight: the 14399 s case lands at 01:59:59 on the
    // next day, so comparing hours of the day alone would fail.
    e().clock().setScripted(DateTime{2026, 1, 1, 22, 0, 0, 0});
    ready();
    e().clock().advance(c.secondsLater);
    EXPECT_EQ(appOpen->IsAdAvailable(), c.available) << c.secondsLater << " s after loading";
  }
  appOpen->ad.reset();
  EXPECT_FALSE(appOpen->IsAdAvailable());
}

TEST_F(AppOpenAdManagerTest, AnAdPastItsFourHoursIsStillShown) {
  ready();
  e().clock().advance(5 * 3600);
  // The show does not apply the age limit: 18000 s after loading IsAdAvailable() is false, yet the
  // ad goes on screen.
  appOpen->ShowAppOpenAd();
  EXPECT_TRUE(ads().screen().showing());
}

TEST_F(AppOpenAdManagerTest, IsShowingAdFollowsTheLoadTheOpenAndTheClose) {
  // A scripted clock: the load time is compared with "now", which must not run on meanwhile.
  e().clock().setScripted(hd::DateTime{2026, 1, 1, 8, 0, 0, 0});
  appOpen = coordinator().appOpen;
  frames(1);
  EXPECT_FALSE(appOpen->isShowingAd);
  frames(1);
  EXPECT_TRUE(appOpen->isShowingAd) << "a load succeeded";
  EXPECT_EQ(appOpen->loadTime, e().clock().nowUtc());
  // Holding a share keeps the first ad alive, so the next one cannot reuse its address and the
  // comparison below stays meaningful.
  std::shared_ptr<AppOpenAd> first = appOpen->ad;
  appOpen->ShowAppOpenAd();
  frames(1);
  EXPECT_TRUE(appOpen->isShowingAd);
  EXPECT_EQ(count("App open ad full screen content opened."), 1u) << "handlers are attached once";
  EXPECT_EQ(count("App open ad recorded an impression."), 1u);
  EXPECT_EQ(count("App open ad paid 12000 USD."), 1u);
  EXPECT_EQ(loads(AdFormat::AppOpen), 2u) << "the next ad is asked for as soon as one opens";
  EXPECT_EQ(appOpen->ad, nullptr) << "the request forgets the ad on screen";
  frames(1);
  ASSERT_TRUE(appOpen->ad);
  EXPECT_NE(appOpen->ad, first);
  ASSERT_EQ(ads().screen().close(), "");
  frames(1);
  EXPECT_EQ(count("App open ad full screen content closed."), 1u);
  EXPECT_FALSE(appOpen->isShowingAd);
  EXPECT_EQ(loads(AdFormat::AppOpen), 3u);
  // The close cleared the flag and sent a third request. Its success sets the flag again with
  // nothing on screen, so a true isShowingAd does not prove that an ad is being shown.
  frames(1);
  EXPECT_TRUE(appOpen->isShowingAd);
}

TEST_F(AppOpenAdManagerTest, AShowBeforeTheFirstLoadCompletedStartsASecondLoad) {
  appOpen = coordinator().appOpen;
  // One frame sends the request but does not deliver the ad, so the show finds none and asks
  // again: 1 + 1 = 2 loads.
  frames(1);
  appOpen->ShowAppOpenAd();
  EXPECT_FALSE(ads().screen().showing());
  EXPECT_EQ(loads(AdFormat::AppOpen), 2u);
}

TEST_F(AppOpenAdManagerTest, AFailedLoadIsLoggedAndNotRetried) {
  // The rule must be in place before the first frame, when the only automatic request is sent.
  ads().sandbox().units["unit/app-open"] = FillRule{false, 0};
  appOpen = coordinator().appOpen;
  frames(600);
  EXPECT_TRUE(logged(LogLevel::Error, "Failed to load the ad. (reason: No fill.)"));
  EXPECT_EQ(loads(AdFormat::AppOpen), 1u);
  EXPECT_FALSE(appOpen->isShowingAd);
  appOpen->ShowAppOpenAd();
  EXPECT_EQ(loads(AdFormat::AppOpen), 2u) << "a show attempt turns silently into a request";
}

TEST_F(AppOpenAdManagerTest, AnAdThatFailsToOpenClearsIsShowingAdAndLoadsAgain) {
  ready();
  appOpen->ShowAppOpenAd();
  ASSERT_EQ(ads().screen().failToOpen(), "");
  frames(1);
  EXPECT_TRUE(logged(LogLevel::Error,
                     "App open ad failed to open full screen content with error : The ad failed to show full screen content."));
  EXPECT_FALSE(appOpen->isShowingAd);
  EXPECT_EQ(loads(AdFormat::AppOpen), 2u);
}

}  // namespace
}  // namespace hd::test
