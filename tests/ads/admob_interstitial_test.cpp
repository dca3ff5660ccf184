// The interstitial waterfall over its eight floors (the walk down on failed loads, the single
// pending top-floor retry, the show order), and the coordinator's interstitial routine with
// its 3-second ad-loading panel.
#include "ads/AdmobInterstitial.hpp"

#include <gtest/gtest.h>

#include "ads/adLoadingCanvas.hpp"
#include "engine/ads_sdk/interstitial_ad.hpp"
#include "engine/ui/text.hpp"
#include "tests/ads/ads_fixture.hpp"

namespace hd::test {
namespace {

using Floors = std::string;  // one character per floor, hf_50 first: '1' yes, '0' no

// Fixture for the waterfall without a coordinator. Floors are addressed by index, 0 for hf_50 down
// to 7 for lf, and eight-character patterns describe which floors fill, which are loaded and which
// hold an object.
class AdmobInterstitialTest : public AdsGameTest {
 protected:
  void SetUp() override {
    AdsGameTest::SetUp();
    // A shown ad stays open until the test closes it or makes it fail, so both endings can be
    // placed on a chosen frame.
    ads().sandbox().autoClose = false;
  }
  static std::string unit(std::size_t floor) { return std::string("unit/") + AdmobInterstitial::floorName(floor); }

  // A waterfall on its own object, its ids as the coordinator would hand them; it starts
  // (and requests its top floor) at the next frame.
  AdmobInterstitial* waterfall(bool testAds = false) {
    GameObject* o = e().createObject("Interstitials");
    // Inactive until the ids and the test mode are set, because the first request goes out at the
    // start and has to find them.
    o->setActive(false);
    auto* w = o->addComponent<AdmobInterstitial>();
    w->interstitialId_hf_50 = unit(0);
    w->interstitialId_hf_40 = unit(1);
    w->interstitialId_hf_30 = unit(2);
    w->interstitialId_hf_20 = unit(3);
    w->interstitialId_hf_10 = unit(4);
    w->interstitialId_hf = unit(5);
    w->interstitialId_mf = unit(6);
    w->interstitialId_lf = unit(7);
    w->TestAds = testAds;
    o->setActive(true);
    return w;
  }
  void fills(const Floors& pattern) {
    // The pattern must have a character for each floor, since it is indexed up to kFloors without
    // a length check.
    for (std::size_t f = 0; f < AdmobInterstitial::kFloors; ++f) ads().sandbox().units[unit(f)] = FillRule{pattern[f] == '1', 0};
  }
  // Every load answers at the next frame, so one walk over eight floors takes eight frames.
  void settle() { frames(10); }
  // Reads the ready flags, where heldObjects() reads the stored ads. The two differ after a show:
  // the flag is cleared, but the object stays in its floor.
  Floors loadedFlags(const AdmobInterstitial& w) const {
    Floors out;
    for (std::size_t f = 0; f < AdmobInterstitial::kFloors; ++f) out += w.loaded(f) ? '1' : '0';
    return out;
  }
  Floors heldObjects(const AdmobInterstitial& w) const {
    Floors out;
    for (std::size_t f = 0; f < AdmobInterstitial::kFloors; ++f) out += w.adOf(f) ? '1' : '0';
    return out;
  }
  // The interstitial loads issued since `from`, as floor names ("hf_50 hf_40 ...").
  std::string requestedSince(std::size_t from) {
    std::string out;
    const auto& all = ads().loadRequests();
    for (std::size_t i = from; i < all.size(); ++i) {
      if (all[i].format != AdFormat::Interstitial) continue;
      // Ids under "unit/" are cut down to the floor name. Any other id is kept whole, so an
      // unexpected unit stands out in the comparison.
      std::string name = all[i].unitId.rfind("unit/", 0) == 0 ? all[i].unitId.substr(5) : all[i].unitId;
      out += (out.empty() ? "" : " ") + name;
    }
    return out;
  }
  // Loads exactly the floors marked, from the bottom up so that no walk stops early.
  void loadFloors(AdmobInterstitial& w, const Floors& wanted) {
    // Going upwards matters because a walk stops at a loaded floor. For "11000000" the first round
    // walks past hf_50 and loads hf_40, and the second loads hf_50 directly. The k-- > 0 form
    // counts from 7 to 0 without wrapping the unsigned index.
    for (std::size_t k = AdmobInterstitial::kFloors; k-- > 0;) {
      if (wanted[k] != '1') continue;
      Floors pattern(AdmobInterstitial::kFloors, '0');
      pattern[k] = '1';
      fills(pattern);
      w.RequestInterstitial_hf_50();
      settle();
    }
    // A failed ASSERT leaves this helper only, not the test that called it, so the first failure
    // reported is the one to look at.
    ASSERT_EQ(loadedFlags(w), wanted);
    w.cancelInvoke(AdmobInterstitial::kRetryName);  // set-up only: no retry left over
  }
  // Pending delayed calls of the engine; only the waterfall schedules any. Cancelled calls
  // still count until their time, so tests that cancel ask `isInvoking` instead.
  std::size_t retries() { return e().invokes().pendingCount(); }
  static bool retryPending(const AdmobInterstitial& w) { return w.isInvoking(AdmobInterstitial::kRetryName); }
};

TEST_F(AdmobInterstitialTest, TheFirstWalkGoesDownOnlyWhileLoadsFail) {
  struct Case {
    Floors fill;
    const char* requested;
    Floors loaded;
    bool retry;
  };
  const Case cases[] = {
      {"11111111", "hf_50", "10000000", false},
      {"01000000", "hf_50 hf_40", "01000000", false},
      {"00000100", "hf_50 hf_40 hf_30 hf_20 hf_10 hf", "00000100", false},
      {"00000010", "hf_50 hf_40 hf_30 hf_20 hf_10 hf mf", "00000010", false},
      // The bottom floor filled after a walk: hf_50's flag is clear, so the top is tried again.
      {"00000001", "hf_50 hf_40 hf_30 hf_20 hf_10 hf mf lf", "00000001", true},
      {"00000000", "hf_50 hf_40 hf_30 hf_20 hf_10 hf mf lf", "00000000", true},
  };
  for (const Case& c : cases) {
    freshEngine();
    // Set before the waterfall exists, because it requests its top floor on its first frame.
    fills(c.fill);
    AdmobInterstitial* w = waterfall();
    settle();
    EXPECT_EQ(requestedSince(0), c.requested) << c.fill;
    EXPECT_EQ(loadedFlags(*w), c.loaded) << c.fill;
    // The same pattern is expected as for the flags: a floor whose load failed holds no object.
    EXPECT_EQ(heldObjects(*w), c.loaded) << c.fill;
    EXPECT_EQ(retries(), c.retry ? 1u : 0u) << c.fill;
    EXPECT_EQ(w->isInvoking(AdmobInterstitial::kRetryName), c.retry) << c.fill;
  }
}

TEST_F(AdmobInterstitialTest, EachFailedFloorLogsItsLineAndTheMiddleFloorsSayHereWhenRequested) {
  fills("00000000");
  waterfall();
  settle();
  std::vector<std::string> lines;
  for (const LogLine& l : e().log().captured())
    if (l.level == LogLevel::Error) lines.push_back(l.text);
  // The six floors from hf_50 to hf share this line, with the network's message joined on without
  // a space. The five requests from hf_40 to hf each add "Here" in between, while mf and lf log a
  // line without the message.
  const std::string hf = "Failed To Load: interstitial_hfNo fill.";
  EXPECT_EQ(lines, (std::vector<std::string>{hf, "Here", hf, "Here", hf, "Here", hf, "Here", hf, "Here", hf,
                                             "Failed To Load: interstitial_mf", "Failed To Load: interstitial_lf"}));
}

TEST_F(AdmobInterstitialTest, AWalkStopsAtAFloorThatIsStillLoadedAndOnlyTheLowerFloorsRetry) {
  struct Case {
    Floors held;       // loaded before the walk
    const char* requested;
    bool retry;
  };
  const Case cases[] = {
      {"01000000", "hf_50", false},                              // the upper floors stop without a retry
      {"00001000", "hf_50 hf_40 hf_30 hf_20", false},
      {"00000010", "hf_50 hf_40 hf_30 hf_20 hf_10 hf", true},    // hf stops at mf with a retry
      {"00000001", "hf_50 hf_40 hf_30 hf_20 hf_10 hf mf", true},  // mf stops at lf with a retry
  };
  for (const Case& c : cases) {
    freshEngine();
    fills("00000000");
    AdmobInterstitial* w = waterfall();
    settle();
    // Replaces the empty first walk with the floors wanted, and drops the retries that these walks
    // scheduled, so a retry seen later belongs to the walk under test.
    loadFloors(*w, c.held);
    // All floors are refused again. If the walk asked for the held floor anew, that would show in
    // the requests below.
    fills("00000000");
    const std::size_t before = ads().loadRequests().size();
    w->RequestInterstitial_hf_50();
    settle();
    EXPECT_EQ(requestedSince(before), c.requested) << c.held;
    EXPECT_EQ(loadedFlags(*w), c.held) << c.held << ": the loaded floor keeps its ad";
    EXPECT_EQ(retryPending(*w), c.retry) << c.held;
  }
}

TEST_F(AdmobInterstitialTest, AFailedWalkComesBackToTheTopTenSecondsLaterWithOneRetryAtATime) {
  fills("00000000");
  AdmobInterstitial* w = waterfall();
  // Steps one frame at a time, so the loop ends on the frame that schedules the retry and the time
  // taken next is the start of its delay.
  for (int i = 0; i < 20 && retries() == 0; ++i) frames(1);
  ASSERT_EQ(retries(), 1u);
  const double walkEnded = e().time().time;
  // More reasons to retry while one is pending add none.
  w->RequestInterstitial_hf_50();
  settle();
  EXPECT_EQ(retries(), 1u);
  const std::size_t before = ads().loadRequests().size();
  // Allows up to 20 s of frames, twice the expected delay, and stops on the first new request.
  for (int i = 0; i < 60 * 20 && requestedSince(before).empty(); ++i) frames(1);
  EXPECT_EQ(requestedSince(before), "hf_50");
  // The retry fires on a frame boundary, so the measured time may be off by up to a frame. The
  // tolerance is one and a half frames, 0.025 s.
  EXPECT_NEAR(e().time().time - walkEnded, 10, 1.5 / 60);
  settle();
  EXPECT_EQ(requestedSince(before), "hf_50 hf_40 hf_30 hf_20 hf_10 hf mf lf");
  EXPECT_EQ(retries(), 1u) << "and the next walk ends with the next retry";
}

TEST_F(AdmobInterstitialTest, TheRetryCountsGameTimeLikeEveryDelayedCall) {
  fills("00000000");
  waterfall();
  settle();
  e().time().timeScale = 0;
  const std::size_t before = ads().loadRequests().size();
  // 1200 frames are 20 s of real time, twice the retry delay. A retry that counted real time would
  // have fired by now.
  frames(60 * 20);
  EXPECT_EQ(requestedSince(before), "") << "a game standing still does not retry";
  e().time().timeScale = 1;
  frames(60 * 10);
  EXPECT_NE(requestedSince(before), "");
}

TEST_F(AdmobInterstitialTest, TheShowTakesTheHighestShowableFloorAndKeepsItsObject) {
  struct Case {
    Floors held;
    // Rows are checked for the unit that opens, the flags and objects left behind, and the
    // requests made during the call itself.
    int shown;  // floor index, -1: nothing shown and the top floor is requested
  };
  const Case cases[] = {
      {"11000000", 0}, {"01000001", 1}, {"00000011", 6}, {"00000001", 7}, {"00000000", -1},
  };
  for (const Case& c : cases) {
    freshEngine();
    fills("00000000");
    AdmobInterstitial* w = waterfall();
    settle();
    loadFloors(*w, c.held);
    const std::size_t before = ads().loadRequests().size();
    w->ShowInterstitial();
    Floors flags = c.held;
    if (c.shown >= 0) {
      // Showing clears the flag of that one floor at once. Loaded floors below it keep theirs and
      // are there for the next show.
      flags[std::size_t(c.shown)] = '0';
      ASSERT_TRUE(ads().screen().view().has_value()) << c.held;
      EXPECT_EQ(ads().screen().view()->unitId, unit(std::size_t(c.shown))) << c.held;
      // A successful show requests nothing at that moment. The top floor is asked for again later,
      // through the retry that follows the close.
      EXPECT_EQ(requestedSince(before), "") << c.held;
    } else {
      EXPECT_FALSE(ads().screen().showing());
      EXPECT_EQ(requestedSince(before), "hf_50");
    }
    EXPECT_EQ(loadedFlags(*w), flags) << c.held;
    EXPECT_EQ(heldObjects(*w), c.held) << c.held << ": the shown ad stays in its floor";
  }
}

TEST_F(AdmobInterstitialTest, AnAlreadyShownObjectIsSkippedAndTheNextFloorShows) {
  fills("00000000");
  AdmobInterstitial* w = waterfall();
  settle();
  loadFloors(*w, "11000000");
  w->ShowInterstitial();
  frames(1);
  ASSERT_EQ(ads().screen().close(), "");
  frames(1);
  // The cleared flag of hf_50 and its spent object are both still in place here, and the second
  // show has to pass over them to reach hf_40. The retry after the close is 10 s away and does not
  // interfere.
  EXPECT_EQ(loadedFlags(*w), "01000000");
  EXPECT_TRUE(w->adOf(0)) << "held, though it cannot be shown again";
  w->ShowInterstitial();
  ASSERT_TRUE(ads().screen().view().has_value());
  EXPECT_EQ(ads().screen().view()->unitId, unit(1));
}

TEST_F(AdmobInterstitialTest, ACloseOrAFailureToOpenBringsTheTopFloorBackTenSecondsLater) {
  for (bool close : {true, false}) {
    freshEngine();
    fills("10000000");
    AdmobInterstitial* w = waterfall();
    settle();
    ASSERT_FALSE(retryPending(*w));
    // Holds its own reference, so that isDestroyed() can still be asked after the waterfall has
    // let the object go.
    std::shared_ptr<InterstitialAd> shown = w->adOf(0);
    w->ShowInterstitial();
    if (close) {
      frames(1);
      ASSERT_EQ(ads().screen().close(), "");
    } else {
      ASSERT_EQ(ads().screen().failToOpen(), "");
    }
    frames(1);
    EXPECT_TRUE(retryPending(*w)) << close;
    EXPECT_EQ(retries(), 1u) << close;
    const std::size_t before = ads().loadRequests().size();
    // Ten seconds for the retry and two frames of slack. The old object is destroyed when the
    // request goes out, and the extra frame further down leaves time for the new ad to arrive.
    frames(60 * 10 + 2);
    EXPECT_EQ(requestedSince(before), "hf_50") << close;
    EXPECT_TRUE(shown->isDestroyed()) << "the spent object goes when its floor is requested again";
    frames(1);
    EXPECT_EQ(loadedFlags(*w), "10000000");
    EXPECT_NE(w->adOf(0), shown);
  }
}

TEST_F(AdmobInterstitialTest, AFailureOfAnOlderLoadIsLeftToTheNewerLoadOfTheFloor) {
  fills("00000000");
  AdmobInterstitial* w = waterfall();
  frames(1);  // started: the top floor's load is on its way
  // Two loads for hf_50 are now under way. The failure of the first must not move the walk on,
  // otherwise both failures would go down and every lower floor would be asked twice.
  w->ShowInterstitial();  // nothing to show, so the top floor is asked again
  settle();
  EXPECT_EQ(requestedSince(0), "hf_50 hf_50 hf_40 hf_30 hf_20 hf_10 hf mf lf") << "one walk, not two";
  EXPECT_EQ(retries(), 1u);
}

// The network answers every load once: an ad that arrives after its floor was asked again is
// still a good ad, and the first one to arrive is the one shown.
TEST_F(AdmobInterstitialTest, AnAdThatLoadsAfterItsFloorWasAskedAgainIsKept) {
  struct Case {
    const char* name;
    FillRule second;  // the top floor's answer to the second request, made 1 s after the first
  };
  const Case cases[] = {{"the second load fails", FillRule{false, 0}},
                        {"the second load fills later", FillRule{true, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshEngine();
    fills("00000000");
    ads().sandbox().units[unit(0)] = FillRule{true, 2};
    AdmobInterstitial* w = waterfall();
    frames(60);
    // Applies to the second request alone. The first load keeps the answer it was given when it
    // was issued.
    ads().sandbox().units[unit(0)] = c.second;
    w->RequestInterstitial_hf_50();
    // Brings the clock to about 2.25 s. The first load has filled at 2 s. The second has either
    // failed already, which must not discard the first, or is due at 6 s.
    frames(75);  // past the first answer, 2 s after the first request
    ASSERT_TRUE(w->adOf(0));
    EXPECT_TRUE(w->loaded(0));
    std::shared_ptr<InterstitialAd> first = w->adOf(0);
    w->ShowInterstitial();
    frames(1);
    ASSERT_TRUE(ads().screen().showing());
    EXPECT_EQ(ads().screen().view()->unitId, unit(0));
    ASSERT_EQ(ads().screen().close(), "");
    // Runs past the 6 s mark, so the later fill can arrive and replace the first ad, but ends
    // before the 10 s retry that follows the close.
    frames(5 * 60);
    // The floor may still hold the first ad when the second load failed, so destruction is checked
    // only after a replacement.
    if (w->adOf(0) != first) {
      EXPECT_TRUE(first->isDestroyed()) << "a replaced ad is destroyed";
    }
  }
}

TEST_F(AdmobInterstitialTest, AskingEveryTwoSecondsForAdsThatTakeThreeStillShowsThem) {
  fills("00000000");
  ads().sandbox().units[unit(0)] = FillRule{true, 3};
  AdmobInterstitial* w = waterfall();
  frames(1);
  int shown = 0;
  for (int call = 0; call < 10; ++call) {
    // Closes the ad from the previous round first, so that `before` is read with the screen free
    // and the counter rises only for an ad opened by this call.
    if (ads().screen().showing()) ads().screen().close();
    const bool before = ads().screen().showing();
    w->ShowInterstitial();
    frames(1);
    if (!before && ads().screen().showing()) ++shown;
    // Together with the frame above this makes 120 frames, or 2 s between calls. A load takes 3 s,
    // so if a new request discarded the load under way, none would ever finish and the count would
    // stay at 0.
    frames(2 * 60 - 1);
  }
  EXPECT_GE(shown, 4) << "ads that load while the floor is asked again must not be thrown away";
}

TEST_F(AdmobInterstitialTest, InTestModeEveryFloorLoadsTheVendorsTestUnit) {
  // Refused, so that the walk reaches all eight floors and each one shows which unit it asks for.
  ads().sandbox().units[AdmobInterstitial::kTestUnitId] = FillRule{false, 0};
  waterfall(true);
  settle();
  std::vector<std::string> units;
  for (const LoadRequest& r : ads().loadRequests()) units.push_back(r.unitId);
  EXPECT_EQ(units, std::vector<std::string>(8, "ca-app-pub-3940256099942544/1033173712"));
}

// ---- The coordinator's interstitial routine ---------------------------------------------

class CoordinatorInterstitialTest : public AdmobInterstitialTest {
 protected:
  // The coordinator together with the parts the tests look at directly: its waterfall, the
  // ad-loading panel and the panel's text.
  struct Made {
    Coordinator c;
    AdmobInterstitial* waterfall = nullptr;
    GameObject* panel = nullptr;
    Text* label = nullptr;
  };
  // The coordinator with its waterfall and ad-loading panel, as content builds it.
  Made made(AdsManager::AdsType type = AdsManager::AdsType::LiveAds) {
    Made m;
    // The callback writes into the local `m` by reference, so it has to run inside this call. It
    // sets the fields before the coordinator hands them on.
    m.c = coordinator([&](AdsManager& manager, AdmobRewarded&, AppOpenAdManager&) {
      manager.adsType = type;
      // The first and last ids carry spaces, a tab and a newline, so the hand-over has to trim
      // them before they match the sandbox units.
      manager.InterstitialID_HF_50 = " " + unit(0) + "\t";
      manager.InterstitialID_HF_40 = unit(1);
      manager.InterstitialID_HF_30 = unit(2);
      manager.InterstitialID_HF_20 = unit(3);
      manager.InterstitialID_HF_10 = unit(4);
      manager.InterstitialID_HF = unit(5);
      manager.InterstitialID_MF = unit(6);
      manager.InterstitialID_LF = "\n" + unit(7) + " ";
      m.waterfall = manager.gameObject()->addComponent<AdmobInterstitial>();
      m.panel = e().createObject("AdLoadingBG", manager.gameObject());
      // The panel starts out hidden, so a test that finds it active knows the interstitial routine
      // raised it.
      m.panel->setActive(false);
      m.panel->addComponent<adLoadingCanvas>();
      m.label = e().createObject("Text", m.panel)->addComponent<Text>();
      manager.adLoadingBG = m.panel;
    });
    return m;
  }
  Made ready(const Floors& fill) {
    // The rules come before the coordinator because its waterfall asks for the top floor as soon
    // as it starts. settle() then covers both the network's start-up and a full walk.
    fills(fill);
    Made m = made();
    settle();
    EXPECT_TRUE(m.c.manager->adsLoaded);
    return m;
  }
};

TEST_F(CoordinatorInterstitialTest, CreationHandsTheWaterfallItsTrimmedUnitsAndTestMode) {
  for (AdsManager::AdsType type : {AdsManager::AdsType::LiveAds, AdsManager::AdsType::TestAds}) {
    freshEngine();
    Made m = made(type);
    EXPECT_EQ(m.c.manager->admobInterstitial, m.waterfall);
    for (std::size_t f = 0; f < AdmobInterstitial::kFloors; ++f) EXPECT_EQ(m.waterfall->unitOf(f), unit(f));
    EXPECT_EQ(m.waterfall->TestAds, type == AdsManager::AdsType::TestAds);
  }
}

TEST_F(CoordinatorInterstitialTest, AHeldAdRaisesThePanelForThreeRealSecondsAndPausesTheAudioTillItIsOver) {
  Made m = ready("10000000");
  // With game time stopped, a panel timed by game time would never go down.
  e().time().timeScale = 0;  // asked for from a pause panel
  m.c.manager->_ShowInterstitialAd();
  EXPECT_TRUE(m.c.manager->interstitialBool);
  EXPECT_TRUE(m.panel->activeSelf());
  EXPECT_EQ(m.label->text, "Ad is loading. Please Wait...");
  EXPECT_TRUE(e().audio().paused);
  ASSERT_TRUE(ads().screen().view().has_value());
  EXPECT_EQ(ads().screen().view()->unitId, unit(0));
  frames(2);
  ASSERT_EQ(ads().screen().close(), "");
  frames(2);
  EXPECT_TRUE(e().audio().paused) << "the panel is still up";
  // Two frames ran before the close and two after it, so these 174 make 178, just short of 3 s.
  // The three that follow make 181 and take the panel down.
  frames(60 * 3 - 6);
  EXPECT_TRUE(m.panel->activeSelf());
  frames(3);
  EXPECT_FALSE(m.panel->activeSelf()) << "3 s of real time, though the game stands still";
  frames(1);
  EXPECT_FALSE(e().audio().paused);
}

TEST_F(CoordinatorInterstitialTest, TheAudioWaitsForAnAdStillOnScreenWhenThePanelGoesDown) {
  Made m = ready("10000000");
  m.c.manager->_ShowInterstitialAd();
  // Just over 3 s without closing the ad. The audio needs both conditions, the panel down and the
  // ad closed, and here the ad is the one still missing.
  frames(60 * 3 + 2);
  EXPECT_FALSE(m.panel->activeSelf());
  EXPECT_TRUE(e().audio().paused) << "the ad is still open";
  ASSERT_EQ(ads().screen().close(), "");
  frames(2);
  EXPECT_FALSE(e().audio().paused);
}

TEST_F(CoordinatorInterstitialTest, WithNothingHeldNoPanelRisesAndTheWaterfallStartsAgainAtTheTop) {
  Made m = ready("00000000");
  const std::size_t before = ads().loadRequests().size();
  m.c.manager->_ShowInterstitialAd();
  // The flag is set by the request itself, even when there is no ad to open.
  EXPECT_TRUE(m.c.manager->interstitialBool);
  EXPECT_FALSE(m.panel->activeSelf());
  EXPECT_FALSE(e().audio().paused);
  EXPECT_EQ(requestedSince(before), "hf_50");
}

TEST_F(CoordinatorInterstitialTest, OnlySpentAdsHeldStillRaiseThePanelThoughNothingOpens) {
  Made m = ready("10000000");
  m.c.manager->_ShowInterstitialAd();
  frames(2);
  ASSERT_EQ(ads().screen().close(), "");
  // Four seconds take the panel down but stay within the 10 s before the top floor is requested
  // again, so the spent object is still held.
  frames(60 * 4);
  ASSERT_FALSE(m.panel->activeSelf());
  ASSERT_TRUE(m.waterfall->adOf(0) && !m.waterfall->adOf(0)->canShowAd());
  const std::size_t before = ads().loadRequests().size();
  m.c.manager->_ShowInterstitialAd();
  // The panel goes by whether a floor holds an object, not by whether that object can be shown.
  // The waterfall finds nothing to show and asks for the top floor instead.
  EXPECT_TRUE(m.panel->activeSelf());
  EXPECT_FALSE(ads().screen().showing());
  EXPECT_EQ(requestedSince(before), "hf_50");
  frames(60 * 3 + 1);
  EXPECT_FALSE(m.panel->activeSelf());
  EXPECT_FALSE(e().audio().paused);
}

TEST_F(CoordinatorInterstitialTest, TheInterstitialsOwnTripBringsNoAppOpenAdAndTheNextTripDoes) {
  Made m = ready("10000000");
  m.c.manager->_ShowInterstitialAd();
  frames(2);
  ASSERT_EQ(ads().screen().close(), "");
  frames(2);
  EXPECT_FALSE(ads().screen().showing()) << "no app-open ad over the interstitial's close";
  EXPECT_FALSE(m.c.manager->interstitialBool) << "its resume notice cleared the flag";
  // Plays a later trip out of the game and back. With interstitialBool already cleared, nothing
  // holds back the app-open ad on this return.
  e().sendApplicationPause(true);
  e().sendApplicationPause(false);
  ASSERT_TRUE(ads().screen().view().has_value());
  EXPECT_EQ(ads().screen().view()->format, AdFormat::AppOpen);
}

}  // namespace
}  // namespace hd::test
