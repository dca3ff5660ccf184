// The ads coordinator's own rules: what it does when created and started, the network's
// initialisation report, the request gate, and the app-open ad on the return from the
// background.
#include "ads/AdsManager.hpp"

#include <gtest/gtest.h>

#include "tests/ads/ads_fixture.hpp"

namespace hd::test {
namespace {

// Checks the coordinator's decisions on a sandboxed network, from waking to the return from the
// background. Waking wires up the sibling components, the first frame's start initialises the
// network, and the report in the next frame raises adsLoaded, which opens the gate for
// interstitial requests. Pause notices then lead to an app-open ad or not, depending on
// interstitialBool, ScreenChangeBool and isPaused. Automatic closing is off, so an ad stays on
// screen until a test closes it.
class AdsManagerTest : public AdsGameTest {
 protected:
  void SetUp() override {
    AdsGameTest::SetUp();
    ads().sandbox().autoClose = false;
  }
  // A started coordinator whose network reported and whose app-open ad loaded.
  Coordinator ready() {
    Coordinator c = coordinator();
    // The first frame runs the start, the second brings the network's report and the app-open ad.
    frames(2);
    EXPECT_TRUE(c.manager->adsLoaded);
    EXPECT_TRUE(c.appOpen->ad);
    return c;
  }
  // The player leaves the app and comes back, as the platform reports it.
  void tripToTheBackground() {
    // The first notice raises isPaused, and the second decides about the app-open ad and lowers it
    // again. With an ad on screen the first one leaves the flag down.
    e().sendApplicationPause(true);
    e().sendApplicationPause(false);
  }
};

TEST_F(AdsManagerTest, CreationTakesTheComponentsAndHandsThemTheirTrimmedUnitIds) {
  // No frame runs in this test, so all that it checks has to happen while the object wakes.
  Coordinator c = coordinator([](AdsManager& m, AdmobRewarded&, AppOpenAdManager&) {
    m.RewardedID = "  unit/rewarded \t";
    m.APPOpenID = "\nunit/app-open ";
  });
  EXPECT_EQ(AdsManager::instance, c.manager);
  EXPECT_EQ(c.manager->admobRewarded, c.rewarded);
  EXPECT_EQ(c.manager->AdmobAPOpen, c.appOpen);
  EXPECT_EQ(c.rewarded->rewardedId, "unit/rewarded");
  EXPECT_EQ(c.appOpen->APP_OpenUnitID, "unit/app-open");
  EXPECT_EQ(e().app().sleepTimeout, -1);
  EXPECT_EQ(e().app().targetFrameRate, 60);
}

TEST_F(AdsManagerTest, TestModeSwitchesEveryComponentToTestUnitsAndLiveModeLeavesTheirOwnValue) {
  struct Case {
    AdsManager::AdsType type;
    bool componentsBefore;
    bool componentsAfter;
  };
  // The third row shows that live mode does not switch a component's TestAds off; it leaves the
  // value alone.
  const Case cases[] = {
      {AdsManager::AdsType::TestAds, false, true},
      {AdsManager::AdsType::LiveAds, false, false},
      {AdsManager::AdsType::LiveAds, true, true},
  };
  for (const Case& c : cases) {
    freshEngine();
    Coordinator made = coordinator([&](AdsManager& m, AdmobRewarded& r, AppOpenAdManager& a) {
      m.adsType = c.type;
      r.TestAds = a.TestAds = c.componentsBefore;
    });
    EXPECT_EQ(made.rewarded->TestAds, c.componentsAfter);
    EXPECT_EQ(made.appOpen->TestAds, c.componentsAfter);
  }
}

TEST_F(AdsManagerTest, StartAsksForMainThreadEventsAndTheReportLogsEveryAdapterInOrder) {
  struct Case {
    InitOutcome outcome;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {InitOutcome::Ok, "Adapter: SandboxNetwork is initialized.", "Adapter: SandboxMediation is initialized."},
      {InitOutcome::Fail, "Adapter: SandboxNetwork not ready.", "Adapter: SandboxMediation not ready."},
  };
  for (const Case& c : cases) {
    freshEngine();
    // Set before any frame runs, because the start is what initialises the network.
    ads().sandbox().init = c.outcome;
    Coordinator made = coordinator();
    frames(1);
    EXPECT_TRUE(ads().raisesAdEventsOnMainThread());
    // The report arrives a frame after the start, so the gate is still shut here.
    EXPECT_FALSE(made.manager->adsLoaded);
    frames(1);
    EXPECT_TRUE(made.manager->adsLoaded) << "the report came, whatever the adapters say";
    std::vector<std::string> adapters;
    // Finding the prefix at position 0 means the line starts with it; the lines are kept in the
    // order they were logged.
    for (const LogLine& l : e().log().captured())
      if (l.text.rfind("Adapter: ", 0) == 0) adapters.push_back(l.text);
    EXPECT_EQ(adapters, (std::vector<std::string>{c.first, c.second}));
    // The subscription to the app state notices comes with the report, even when the adapters are
    // not ready.
    EXPECT_EQ(ads().appStateSubscribers(), 1u);
  }
}

TEST_F(AdsManagerTest, AnInitialisationThatThrowsOrNeverReportsKeepsEveryRequestDropped) {
  for (InitOutcome outcome : {InitOutcome::Throw, InitOutcome::Hold}) {
    freshEngine();
    ads().sandbox().init = outcome;
    Coordinator c = coordinator();
    // Long enough for a late report to come in, so the gate is shut for good and not just early.
    frames(120);
    EXPECT_FALSE(c.manager->adsLoaded);
    c.manager->_ShowInterstitialAd();
    // Once the report is in, the same call raises this flag. If it were raised here, the next
    // return would wrongly skip the app-open ad.
    EXPECT_FALSE(c.manager->interstitialBool) << "dropped, not remembered";
    EXPECT_EQ(ads().appStateSubscribers(), 0u);
    // The rewarded video and the resume rule do not wait for the network.
    EXPECT_TRUE(c.rewarded->adisLoaded);
    tripToTheBackground();
    EXPECT_TRUE(ads().screen().showing()) << "app-open ad on the return";
  }
}

TEST_F(AdsManagerTest, TheReturnFromTheBackgroundShowsTheAppOpenAdUnlessAnInterstitialOrASceneChangeCameFirst) {
  struct Case {
    bool interstitialBool, ScreenChangeBool, isPaused, shows;
  };
  // Only a pause with neither of the other two flags raised shows the ad: the first row does, and
  // the last shows nothing because no pause came first.
  const Case cases[] = {
      {false, false, true, true},  {true, false, true, false}, {false, true, true, false},
      {true, true, true, false},   {false, false, false, false},
  };
  for (const Case& c : cases) {
    freshEngine();  // SetUp again: autoclose off
    Coordinator made = ready();
    made.manager->interstitialBool = c.interstitialBool;
    made.manager->ScreenChangeBool = c.ScreenChangeBool;
    // Set directly instead of by a pause notice, so each row tests exactly its own combination.
    made.manager->isPaused = c.isPaused;
    e().sendApplicationPause(false);
    EXPECT_EQ(ads().screen().showing(), c.shows)
        << c.interstitialBool << c.ScreenChangeBool << c.isPaused;
    // A return lowers all three flags even when it shows nothing, so a reason to skip counts for
    // one return only.
    EXPECT_FALSE(made.manager->interstitialBool);
    EXPECT_FALSE(made.manager->ScreenChangeBool);
    EXPECT_FALSE(made.manager->isPaused);
  }
}

TEST_F(AdsManagerTest, AfterAnInterstitialRequestTheFirstReturnShowsNothingAndTheNextDoes) {
  Coordinator c = ready();
  c.manager->_ShowInterstitialAd();
  EXPECT_TRUE(c.manager->interstitialBool);
  // This trip uses up interstitialBool, which leaves the next one free to show the ad.
  tripToTheBackground();
  EXPECT_FALSE(ads().screen().showing());
  tripToTheBackground();
  EXPECT_TRUE(ads().screen().showing());
}

// A full-screen ad's own pause notice is not the player leaving: without this the close of
// every rewarded video, and of every app-open ad, would bring an app-open ad on top.
TEST_F(AdsManagerTest, TheTripBehindAFullScreenAdBringsNoAppOpenAd) {
  struct Case {
    const char* name;
    std::function<void(Coordinator&)> show;
    std::size_t appOpenShows;  // the one shown here, none on top of it
  };
  // In the app-open row the ad under test logs one opening itself, so another one on top would
  // make it 2.
  const Case cases[] = {
      {"rewarded", [](Coordinator& c) { c.rewarded->ShowRewardedVideo(nullptr, nullptr); }, 0},
      {"app open", [](Coordinator& c) { c.appOpen->ShowAppOpenAd(); }, 1},
  };
  for (const Case& c : cases) {
    freshEngine();  // SetUp again: autoclose off
    Coordinator made = ready();
    c.show(made);
    frames(2);  // opened, and a fresh app-open ad stands ready to be shown over it
    EXPECT_FALSE(made.manager->isPaused) << c.name;
    ASSERT_EQ(ads().screen().close(), "") << c.name;
    // Gives an app-open ad wrongly triggered by the close time to reach the screen.
    frames(2);
    EXPECT_FALSE(ads().screen().showing()) << c.name;
    EXPECT_EQ(count("App open ad full screen content opened."), c.appOpenShows) << c.name;
  }
}

TEST_F(AdsManagerTest, LeavingWhileAnAdIsOnScreenIsNoTripEither) {
  Coordinator c = ready();
  c.rewarded->ShowRewardedVideo(nullptr, nullptr);
  frames(1);
  // The number of loads stands in for show attempts, which the screen could not reveal while the
  // rewarded video covers it.
  const std::size_t appOpenLoads = loads(AdFormat::AppOpen);
  tripToTheBackground();
  frames(1);
  EXPECT_EQ(loads(AdFormat::AppOpen), appOpenLoads) << "no show was attempted over the rewarded video";
  ASSERT_EQ(ads().screen().close(), "");
  frames(1);
  // The trip made during the video left no pause behind that the close could act on.
  EXPECT_FALSE(ads().screen().showing());
}

TEST_F(AdsManagerTest, DestroyAppOpenAdStopsListeningToTheAppStateNotices) {
  Coordinator c = ready();
  ASSERT_EQ(ads().appStateSubscribers(), 1u);
  c.manager->DestroyAppOpenAd();
  EXPECT_EQ(ads().appStateSubscribers(), 0u);
  c.manager->DestroyAppOpenAd();  // twice is harmless
  tripToTheBackground();
  EXPECT_TRUE(ads().screen().showing()) << "the resume rule does not depend on the notices";
}

TEST_F(AdsManagerTest, ASecondCoordinatorReplacesTheInstanceAndInitialisesAgain) {
  Coordinator first = ready();
  Coordinator second = coordinator();
  EXPECT_EQ(AdsManager::instance, second.manager);
  frames(2);
  // One call from each coordinator's start; the second does not rely on the first one's
  // initialisation.
  EXPECT_EQ(ads().initializeCalls(), 2);
  EXPECT_TRUE(second.manager->adsLoaded);
  // Removed only after the second has taken over `instance`, so a component that cleared the
  // pointer without checking that it is its own would be caught.
  e().destroy(first.object);
  frames(1);
  EXPECT_EQ(AdsManager::instance, second.manager) << "the first one leaving does not clear the second";
  // The first one's subscription left with it, and only the second's remains.
  EXPECT_EQ(ads().appStateSubscribers(), 1u);
}

}  // namespace
}  // namespace hd::test
