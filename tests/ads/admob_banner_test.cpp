// The standard banner: the walk down the three floors, the climb back to the high floor with
// its two counters, hide, destroy and show, where new views go, and what the coordinator
// hands it and asks of it.
#include "ads/AdmobBanner.hpp"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "ads/AdmobBannerCustom.hpp"
#include "analytics/AnalyticsManager.hpp"
#include "engine/analytics_sdk/analytics_service.hpp"
#include "tests/ads/ads_fixture.hpp"

namespace hd::test {
namespace {

using Lines = std::vector<std::string>;

// These ids key the sandbox fill rules and come back from onScreen(), so a test can tell by id
// which floor is showing.
constexpr const char* kHf = "unit/banner-hf";
constexpr const char* kMf = "unit/banner-mf";
constexpr const char* kLf = "unit/banner-lf";

// Fixture for the standard banner alone. A test sets the fill rules, calls the banner and steps
// frames, then compares three records: analytics events, error log lines and the banners on
// screen. Events and log lines pile up until clear().
class AdmobBannerTest : public AdsGameTest {
 protected:
  void SetUp() override {
    AdsGameTest::SetUp();
    // Added before any banner so that the events of the first ShowBanner have a facade to go
    // through. The test that runs without analytics destroys this object.
    facade = add<AnalyticsManager>("Analytics");
  }
  // A banner alone on its object, with live units and the bottom-centre flag the coordinator raises.
  AdmobBanner* banner() {
    // The component is added first and its fields are filled in afterwards, which works because
    // nothing is requested until ShowBanner. The frame at the end lets the component start before
    // a test touches it.
    auto* b = add<AdmobBanner>("Banner");
    b->bannerId_hf = kHf;
    b->bannerId_mf = kMf;
    b->bannerId_lf = kLf;
    b->BottomCenter = true;
    frames(1);
    return b;
  }
  // The second value of a rule is the answer's delay in seconds. With 0 the answer comes on the
  // next frame, so a walk moves one floor per frame. A rule applies to loads issued after it is
  // set, so call this before the request it should affect.
  void fills(bool hf, bool mf, bool lf) {
    ads().sandbox().units[kHf] = FillRule{hf, 0};
    ads().sandbox().units[kMf] = FillRule{mf, 0};
    ads().sandbox().units[kLf] = FillRule{lf, 0};
  }
  // The ADS events sent since the last clear, without their prefix.
  Lines events() {
    Lines out;
    // The list keeps the order of sending, and the tests compare it whole. An extra event, a lost
    // one or two swapped ones all fail.
    for (const AnalyticsEvent& ev : e().service<hd::AnalyticsService>().events())
      if (ev.channel == EventChannel::Sdk && ev.name.rfind("ADS_", 0) == 0) out.push_back(ev.name.substr(4));
    return out;
  }
  // Empties both records together, so that events() and errors() afterwards speak of the same
  // stretch of time. Do not call it while climbs() is running, because that helper keeps an index
  // into the captured log.
  void clear() {
    e().service<hd::AnalyticsService>().clearEvents();
    e().log().clearCaptured();
  }
  // Returns one entry per visible banner. Comparing it with a one-element list therefore also
  // proves that a replaced floor has left the screen.
  Lines onScreen() {
    Lines out;
    for (const OnScreenBanner& b : ads().banners().onScreen()) out.push_back(b.unitId);
    return out;
  }
  // The first `count` climb lines, each with the time from it to the high-floor request it scheduled.
  std::vector<std::pair<std::string, double>> climbs(std::size_t count) {
    std::vector<std::pair<std::string, double>> out;
    // Starts at the current end of the log, so the request line that ShowBanner has already
    // written is not examined.
    std::size_t seen = e().log().captured().size();
    double lastClimb = 0;
    bool waiting = false;
    // The limit is 2400 steps of 0.25 s, or 600 s of game time. The longest table needs 3 + 9 + 27
    // + 81 + 81 = 201 s plus a few steps per walk. If the limit runs out, the result is short and
    // the caller's size check fails.
    for (int i = 0; i < 4 * 600; ++i) {
      // Quarter-second steps divide the whole-second delays evenly, so a climb fires on a step and
      // the measured delay can be compared to within 1e-6.
      frames(1, 0.25);
      const auto& lines = e().log().captured();
      for (; seen < lines.size(); ++seen) {
        const std::string& text = lines[seen].text;
        // A request line closes the latest climb entry. The flag keeps request lines that no climb
        // announced from overwriting a delay.
        if (text == "Banner_HF Request" && waiting) {
          out.back().second = e().time().time - lastClimb;
          waiting = false;
          // Returns once the last delay is measured, not when its climb line appears, so a full
          // result has no entry left at -1.
          if (out.size() == count) return out;
        }
        // The line reads prefix, delay in seconds, counter: "_9_2" is a wait of 9 s at attempt 2.
        // Climbs started with the medium banner on screen use the same prefix, despite its "lf".
        if (text.rfind("HandleOnAdFailedToLoad_lf_", 0) == 0) {
          out.emplace_back(text, -1);
          lastClimb = e().time().time;
          waiting = true;
        }
      }
    }
    return out;
  }

  AnalyticsManager* facade = nullptr;
};

// The first walk after ShowBanner, one floor answering per frame.
TEST_F(AdmobBannerTest, TheWalkFallsFloorByFloorUntilOneFills) {
  // One row describes a whole first walk: which floors fill, then the exact events, log lines,
  // flags and counters it must leave.
  struct Case {
    const char* name;
    bool hf, mf, lf;
    Lines events;
    Lines logs;
    const char* onScreen;  // nullptr: nothing
    bool showingHf, showingMf, showingLf;
    int loadedAttempt, retryAttempt;
  };
  // A filled lower floor schedules its climb with bannerLoadedAttempt and a first delay of 3 s
  // ("_3_1"). A walk that fills nothing uses bannerRetryAttempt_lf and 2 s ("_2_1"). A high floor
  // that fills schedules none and leaves both counters at 0.
  const Case cases[] = {
      {"high floor fills",
       true, false, false,
       {"banner_Destroy", "banner_Request", "banner_handle_on_ad_loaded_hf"},
       {"DestroyBanner  > ", "Banner_HF Request", "OnBannerAdLoaded_hf"},
       kHf, true, false, false, 0, 0},
      {"medium floor fills",
       false, true, false,
       {"banner_Destroy", "banner_Request", "banner_handle_ad_failed_to_load_hf", "banner_handle_on_ad_loaded_mf",
        "banner_ad_load_IsInvoking_mf"},
       {"DestroyBanner  > ", "Banner_HF Request", "OnBannerAdLoadFailed_hf", "Banner_MF Request",
        "OnBannerAdLoaded_mfFalse", "HandleOnAdFailedToLoad_lf_3_1"},
       kMf, false, true, false, 1, 0},
      {"low floor fills",
       false, false, true,
       {"banner_Destroy", "banner_Request", "banner_handle_ad_failed_to_load_hf", "banner_handle_ad_failed_to_load_mf",
        "banner_handle_on_ad_loaded_lf", "banner_ad_load_IsInvoking_lf"},
       {"DestroyBanner  > ", "Banner_HF Request", "OnBannerAdLoadFailed_hf", "Banner_MF Request",
        "OnBannerAdLoadFailed_mf_False", "Banner_LF Request", "OnBannerAdLoaded_lfFalse",
        "HandleOnAdFailedToLoad_lf_3_1"},
       kLf, false, false, true, 1, 0},
      {"nothing fills",
       false, false, false,
       {"banner_Destroy", "banner_Request", "banner_handle_ad_failed_to_load_hf", "banner_handle_ad_failed_to_load_mf",
        "banner_handle_ad_failed_to_load_lf", "banner_ad_failed_IsInvoking_lf"},
       {"DestroyBanner  > ", "Banner_HF Request", "OnBannerAdLoadFailed_hf", "Banner_MF Request",
        "OnBannerAdLoadFailed_mf_False", "Banner_LF Request", "OnBannerAdLoadFailed_lf_False",
        "HandleOnAdFailedToLoad_lf_2_1"},
       nullptr, false, false, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine per row, since counters, pending climbs and captured lines from the previous
    // row would spoil the exact comparisons.
    freshEngine();
    AdmobBanner* b = banner();
    fills(c.hf, c.mf, c.lf);
    b->ShowBanner();
    EXPECT_TRUE(b->ShowingBanner_hf) << "wanted as soon as its load is issued";
    // Three frames cover the deepest walk: the high floor answers in the first, the medium in the
    // second, the low in the third. The shortest climb delay is 2 s, so no climb can fire in this
    // window.
    frames(3);
    EXPECT_EQ(events(), c.events);
    EXPECT_EQ(errors(), c.logs);
    EXPECT_EQ(onScreen(), c.onScreen ? Lines{c.onScreen} : Lines{});
    EXPECT_EQ(b->ShowingBanner_hf, c.showingHf);
    EXPECT_EQ(b->ShowingBanner_mf, c.showingMf);
    EXPECT_EQ(b->ShowingBanner_lf, c.showingLf);
    EXPECT_EQ(b->bannerLoadedAttempt, c.loadedAttempt);
    EXPECT_EQ(b->bannerRetryAttempt_lf, c.retryAttempt);
    // This compares pointers, not text. It works because the table stores kHf itself, and the
    // nullptr row also counts as different.
    EXPECT_EQ(b->isInvoking("RequestBanner_hf"), c.onScreen != kHf) << "a lower floor or none keeps a climb pending";
    EXPECT_TRUE(b->bannerView_hf) << "a failed high-floor view stays until it is requested again";
  }
}

// Every further climb that ends where it started: the counter grows and its delay with it, up to the cap.
TEST_F(AdmobBannerTest, EachFailedClimbWaitsLongerUpToItsCap) {
  using Climbs = std::vector<std::pair<std::string, double>>;
  // Each row holds one kind of climb from its first delay to one step past the cap.
  struct Case {
    const char* name;
    bool mf, lf;
    const char* firstEvent;   // the climb event of the first walk
    const char* repeatEvent;  // and of each failed climb after it
    Climbs climbs;            // the line and the seconds until the high floor is asked for again
  };
  // With a lower banner on screen the delay is 3 to the power of the counter, held at 81 from
  // attempt 4. With nothing on screen it is 2 to the power of the counter, held at 64 from attempt
  // 6. The last entry of each row shows the counter still rising while the delay stays put.
  const Case cases[] = {
      {"medium floor on screen", true, false, "banner_ad_load_IsInvoking_mf", "banner_ad_failed_IsInvoking_hf",
       {{"HandleOnAdFailedToLoad_lf_3_1", 3}, {"HandleOnAdFailedToLoad_lf_9_2", 9},
        {"HandleOnAdFailedToLoad_lf_27_3", 27}, {"HandleOnAdFailedToLoad_lf_81_4", 81},
        {"HandleOnAdFailedToLoad_lf_81_5", 81}}},
      {"low floor on screen", false, true, "banner_ad_load_IsInvoking_lf", "banner_ad_failed_IsInvoking_hf",
       {{"HandleOnAdFailedToLoad_lf_3_1", 3}, {"HandleOnAdFailedToLoad_lf_9_2", 9},
        {"HandleOnAdFailedToLoad_lf_27_3", 27}, {"HandleOnAdFailedToLoad_lf_81_4", 81},
        {"HandleOnAdFailedToLoad_lf_81_5", 81}}},
      {"nothing on screen", false, false, "banner_ad_failed_IsInvoking_lf", "banner_ad_failed_IsInvoking_lf",
       {{"HandleOnAdFailedToLoad_lf_2_1", 2}, {"HandleOnAdFailedToLoad_lf_4_2", 4},
        {"HandleOnAdFailedToLoad_lf_8_3", 8}, {"HandleOnAdFailedToLoad_lf_16_4", 16},
        {"HandleOnAdFailedToLoad_lf_32_5", 32}, {"HandleOnAdFailedToLoad_lf_64_6", 64},
        {"HandleOnAdFailedToLoad_lf_64_7", 64}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshEngine();
    AdmobBanner* b = banner();
    // The high floor is refused throughout, so each climb fails and schedules the next one with a
    // larger counter.
    fills(false, c.mf, c.lf);
    b->ShowBanner();
    Climbs got = climbs(c.climbs.size());
    ASSERT_EQ(got.size(), c.climbs.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, c.climbs[i].first);
      EXPECT_NEAR(got[i].second, c.climbs[i].second, 1e-6) << got[i].first;
    }
    Lines climbEvents;
    // Nothing was cleared since ShowBanner, so this covers the whole run and keeps just the events
    // that announce a climb.
    for (const std::string& ev : events())
      if (ev.find("IsInvoking") != std::string::npos) climbEvents.push_back(ev);
    // With a lower banner on screen the first climb is scheduled by that banner's load and the
    // later ones by a failure, hence two event names. With nothing on screen all of them come from
    // failures and the names are the same.
    Lines wanted{c.firstEvent};
    while (wanted.size() < c.climbs.size()) wanted.push_back(c.repeatEvent);
    // climbs() returns on the frame of the last request, before its answer can schedule anything
    // more. The list must therefore hold exactly one event per measured climb.
    EXPECT_EQ(climbEvents, wanted);
    EXPECT_EQ(onScreen(), c.mf ? Lines{kMf} : c.lf ? Lines{kLf} : Lines{}) << "the lower banner stays meanwhile";
  }
}

TEST_F(AdmobBannerTest, NoSecondClimbIsScheduledWhileOneIsPending) {
  AdmobBanner* b = banner();
  fills(false, false, true);
  b->ShowBanner();
  // The low floor fills on the third of these frames, which is also when the 3 s climb is
  // scheduled. The frame counts below start from there.
  frames(3);
  ASSERT_EQ(b->bannerLoadedAttempt, 1);
  clear();
  call(*b, "RequestBanner_hf");  // an extra walk, as a script may start one
  frames(2);
  // The extra walk ends at the medium floor: with the low banner on screen there is no low
  // request. There is also no new climb line, because one is already pending.
  EXPECT_EQ(errors(), (Lines{"Banner_HF Request", "OnBannerAdLoadFailed_hf", "Banner_MF Request",
                             "OnBannerAdLoadFailed_mf_False"}));
  EXPECT_EQ(events(), (Lines{"banner_handle_ad_failed_to_load_hf"}));
  EXPECT_EQ(b->bannerLoadedAttempt, 1);
  clear();
  // Two frames have passed since the climb was scheduled, and these 177 make 179. The climb is due
  // at 3 s, on frame 180, which is the single frame run next.
  frames(3 * 60 - 3);
  EXPECT_EQ(count("Banner_HF Request"), 0u);
  frames(1);
  EXPECT_EQ(count("Banner_HF Request"), 1u) << "the pending climb fires at its own time, 3 s after it was scheduled";
}

TEST_F(AdmobBannerTest, WhenTheHighFloorLoadsTheLowerBannerGoesAndBothCountersReset) {
  struct Case {
    bool mf, lf;
    double climbSeconds;
    Lines events;  // after the climb fired
  };
  // The two rows with a lower banner send one event for taking that banner down, ahead of the
  // event for the high floor. With nothing on screen there is nothing to take down.
  const Case cases[] = {
      {true, false, 3, {"al_banner_handle_on_ad_loaded_mf", "banner_handle_on_ad_loaded_hf"}},
      {false, true, 3, {"al_banner_handle_on_ad_loaded_lf", "banner_handle_on_ad_loaded_hf"}},
      {false, false, 2, {"banner_handle_on_ad_loaded_hf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mf ? "medium" : c.lf ? "low" : "none");
    freshEngine();
    AdmobBanner* b = banner();
    fills(false, c.mf, c.lf);
    b->ShowBanner();
    frames(3);
    // The sum is 1 because a first walk advances just one of the two counters, whichever floor
    // answered.
    ASSERT_EQ(b->bannerLoadedAttempt + b->bannerRetryAttempt_lf, 1);
    // Changes the rule after the first walk has failed, so the pending climb is the first request
    // to find the high floor filling.
    ads().sandbox().units[kHf].fill = true;
    clear();
    // The medium floor fills one frame before the low one would, so its climb may already have
    // issued its request by the end of this wait. That request sends no event, so the list is
    // still empty.
    frames(int(c.climbSeconds * 60) - 1);
    EXPECT_TRUE(events().empty()) << "the climb waits its full delay";
    // One frame for the climb to fire where it has not yet, and one for the load to answer.
    frames(2);
    EXPECT_EQ(events(), c.events);
    EXPECT_EQ(onScreen(), Lines{kHf});
    EXPECT_TRUE(b->ShowingBanner_hf);
    EXPECT_FALSE(b->ShowingBanner_mf);
    EXPECT_FALSE(b->ShowingBanner_lf);
    // A shown lower view is destroyed; a failed one stays until its floor is asked for again.
    EXPECT_EQ(b->bannerView_mf != nullptr, !c.mf);
    // The low view is left only when no floor filled. With the medium banner up it was never
    // requested, and with the low banner up it was shown and so destroyed.
    EXPECT_EQ(b->bannerView_lf != nullptr, !c.mf && !c.lf);
    EXPECT_EQ(b->bannerLoadedAttempt, 0);
    EXPECT_EQ(b->bannerRetryAttempt_lf, 0);
    EXPECT_FALSE(b->isInvoking("RequestBanner_hf"));
  }
}

TEST_F(AdmobBannerTest, AMediumBannerTakesOverFromTheLowOneAndKeepsClimbing) {
  AdmobBanner* b = banner();
  fills(false, false, true);
  b->ShowBanner();
  frames(3);
  ASSERT_EQ(onScreen(), Lines{kLf});
  ads().sandbox().units[kMf].fill = true;
  clear();
  // After 180 frames the climb fires, on the next the high floor fails, and on the one after that
  // the medium floor loads.
  frames(3 * 60 + 2);
  EXPECT_EQ(events(), (Lines{"banner_handle_ad_failed_to_load_hf", "al_ban_handle_on_ad_loaded_mf_lf",
                             "banner_handle_on_ad_loaded_mf", "banner_ad_load_IsInvoking_mf"}));
  // The new climb reads "_9_2", not "_3_1": moving from the low to the medium banner does not
  // reset the counter. Only a loaded high floor does.
  EXPECT_EQ(errors(), (Lines{"Banner_HF Request", "OnBannerAdLoadFailed_hf", "Banner_MF Request",
                             "OnBannerAdLoaded_mfFalse", "HandleOnAdFailedToLoad_lf_9_2"}));
  EXPECT_EQ(onScreen(), Lines{kMf});
  EXPECT_EQ(b->bannerView_lf, nullptr);
  EXPECT_FALSE(b->ShowingBanner_lf);
  EXPECT_TRUE(b->ShowingBanner_mf);
}

TEST_F(AdmobBannerTest, ShowBannerDoesNothingWhileAFloorIsWantedAndRebuildsAfterAHide) {
  struct Case {
    const char* name;
    bool hf, mf, lf;
    int framesBefore;  // 0: the high floor's load is still on its way
  };
  const Case cases[] = {
      {"high floor loading", true, false, false, 0},
      {"high floor shown", true, false, false, 3},
      {"medium floor shown", false, true, false, 3},
      {"low floor shown", false, false, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshEngine();
    AdmobBanner* b = banner();
    fills(c.hf, c.mf, c.lf);
    b->ShowBanner();
    frames(c.framesBefore);
    const auto loadsBefore = ads().loadRequests().size();
    // Keeps the view pointers, so the comparison below proves that the same objects are still
    // there and that none was rebuilt in place.
    const auto views = std::make_tuple(b->bannerView_hf, b->bannerView_mf, b->bannerView_lf);
    clear();
    b->ShowBanner();
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(ads().loadRequests().size(), loadsBefore);
    EXPECT_EQ(std::make_tuple(b->bannerView_hf, b->bannerView_mf, b->bannerView_lf), views);

    // Hiding clears the wanted flags. The next ShowBanner therefore no longer returns early but
    // destroys the old views and starts a new walk.
    b->HideBanner();
    // In the first row the high floor's load is still under way, and these frames let it answer.
    // It must stay off the screen because the hide came first.
    frames(2);
    EXPECT_TRUE(onScreen().empty());
    fills(true, false, false);
    clear();
    b->ShowBanner();
    frames(1);
    EXPECT_EQ(events(), (Lines{"banner_Destroy", "banner_Request", "banner_handle_on_ad_loaded_hf"}));
    EXPECT_EQ(onScreen(), Lines{kHf});
  }
}

TEST_F(AdmobBannerTest, HideBannerHidesWhatIsWantedAndKeepsTheViews) {
  AdmobBanner* b = banner();
  fills(false, true, false);
  b->ShowBanner();
  frames(3);
  ASSERT_EQ(onScreen(), Lines{kMf});
  clear();
  // Hiding clears the flag and leaves the view objects alone, including the high-floor view whose
  // load failed. It sends no event and logs nothing.
  b->HideBanner();
  EXPECT_TRUE(onScreen().empty());
  EXPECT_TRUE(b->bannerView_mf);
  EXPECT_TRUE(b->bannerView_hf);
  EXPECT_FALSE(b->ShowingBanner_mf);
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(errors().empty());
}

TEST_F(AdmobBannerTest, AHighFloorThatLoadsAfterAHideIsNotShown) {
  AdmobBanner* b = banner();
  fills(true, false, false);
  b->ShowBanner();
  // No frame has run, so the load is unanswered. The cleared flag is what the answer will meet
  // when it arrives.
  b->HideBanner();
  EXPECT_FALSE(b->ShowingBanner_hf);
  frames(2);
  EXPECT_TRUE(onScreen().empty());
  EXPECT_EQ(events(), (Lines{"banner_Destroy", "banner_Request"}));
  // The load itself did succeed. The loaded view is kept without being shown, and no loaded event
  // is sent for it.
  EXPECT_TRUE(b->bannerView_hf->isLoaded());
}

TEST_F(AdmobBannerTest, AClimbPendingAtAHideStillBringsTheHighFloorBack) {
  AdmobBanner* b = banner();
  fills(false, false, true);
  b->ShowBanner();
  frames(3);
  b->HideBanner();
  EXPECT_TRUE(onScreen().empty());
  // A hide does not cancel the climb. The climb's own request marks the high floor as wanted
  // again, so its ad appears without another ShowBanner. A caller that needs the banner to stay
  // away has to use DestroyBanner.
  EXPECT_TRUE(b->isInvoking("RequestBanner_hf"));
  fills(true, false, true);
  // The climb fires after 180 frames and the load answers one frame later.
  frames(3 * 60 + 1);
  EXPECT_EQ(onScreen(), Lines{kHf});
  EXPECT_TRUE(b->ShowingBanner_hf);
}

TEST_F(AdmobBannerTest, DestroyBannerEndsEverythingIncludingThePendingClimb) {
  AdmobBanner* b = banner();
  fills(false, false, true);
  b->ShowBanner();
  frames(3);
  // Without a pending climb here, the check that destroying cancels it would prove nothing.
  ASSERT_TRUE(b->isInvoking("RequestBanner_hf"));
  clear();
  b->DestroyBanner();
  EXPECT_EQ(events(), Lines{"banner_Destroy"});
  EXPECT_EQ(errors(), Lines{"DestroyBanner  > "});
  EXPECT_EQ(b->bannerView_hf, nullptr);
  EXPECT_EQ(b->bannerView_mf, nullptr);
  EXPECT_EQ(b->bannerView_lf, nullptr);
  EXPECT_FALSE(b->ShowingBanner_hf || b->ShowingBanner_mf || b->ShowingBanner_lf);
  EXPECT_FALSE(b->isInvoking("RequestBanner_hf"));
  const auto loadsBefore = ads().loadRequests().size();
  // 1200 steps of a sixth of a second make 200 s, well past the longest climb delay of 81 s, so a
  // surviving climb would show up as a new load.
  frames(200 * 6, 1.0 / 6);
  EXPECT_EQ(ads().loadRequests().size(), loadsBefore);
  EXPECT_TRUE(onScreen().empty());
  EXPECT_EQ(ads().banners().live(), 0u);
}

TEST_F(AdmobBannerTest, ANewViewTakesTheFirstRaisedFlagInItsOrder) {
  struct Case {
    // Pointers to members, so that a row can name any set of the banner's flags and the loop can
    // raise them through one expression.
    std::vector<bool AdmobBanner::*> raised;
    AdPosition place;
  };
  // The first six rows raise one flag and the last four raise several. TopLeft with BottomCenter
  // gives Bottom, and BottomLeft with TopCenter gives Top, so a centre flag beats a corner there,
  // whatever order they are raised in.
  const Case cases[] = {
      {{&AdmobBanner::TopCenter}, AdPosition::Top},
      {{&AdmobBanner::BottomCenter}, AdPosition::Bottom},
      {{&AdmobBanner::TopLeft}, AdPosition::TopLeft},
      {{&AdmobBanner::TopRight}, AdPosition::TopRight},
      {{&AdmobBanner::BottomLeft}, AdPosition::BottomLeft},
      {{&AdmobBanner::BottomRight}, AdPosition::BottomRight},
      {{&AdmobBanner::TopLeft, &AdmobBanner::BottomRight}, AdPosition::TopLeft},
      {{&AdmobBanner::BottomLeft, &AdmobBanner::TopCenter}, AdPosition::Top},
      {{&AdmobBanner::TopLeft, &AdmobBanner::BottomCenter}, AdPosition::Bottom},
      {{&AdmobBanner::TopRight, &AdmobBanner::BottomLeft, &AdmobBanner::BottomRight}, AdPosition::TopRight},
  };
  for (const Case& c : cases) {
    freshEngine();
    AdmobBanner* b = banner();
    // banner() raises this flag by default, and it would win over the corner flags under test.
    b->BottomCenter = false;
    for (bool AdmobBanner::*flag : c.raised) b->*flag = true;
    fills(false, true, false);
    b->ShowBanner();
    frames(2);
    auto shown = ads().banners().onScreen();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].position, c.place) << adPositionName(c.place);
    EXPECT_EQ(shown[0].size, kBannerAdSize);
  }
}

TEST_F(AdmobBannerTest, TestModeAsksForThePublishedTestUnitOnEveryFloor) {
  AdmobBanner* b = banner();
  b->TestAds = true;
  // The test unit is refused so that the walk passes all three floors. If it filled, the walk
  // would stop at the first and the other two would go unchecked.
  ads().sandbox().units[AdmobBanner::kTestUnitId] = FillRule{false, 0};
  b->ShowBanner();
  frames(3);
  Lines units;
  // The request list is shared by all ad formats, so other kinds are left out.
  for (const LoadRequest& r : ads().loadRequests())
    if (r.format == AdFormat::Banner) units.push_back(r.unitId);
  EXPECT_EQ(units, Lines(3, AdmobBanner::kTestUnitId));
}

TEST_F(AdmobBannerTest, WithoutAnAnalyticsFacadeTheStepsStillRun) {
  // Removes the facade before the banner exists, so the whole walk runs without one. The assertion
  // on the static instance comes after banner() has stepped a frame.
  e().destroy(facade->gameObject());
  AdmobBanner* b = banner();
  ASSERT_EQ(AnalyticsManager::instance, nullptr);
  fills(false, true, false);
  b->ShowBanner();
  frames(2);
  EXPECT_EQ(onScreen(), Lines{kMf});
  // The counter and the climb advance as usual, so the banner's own logic does not hang on an
  // event being sent.
  EXPECT_EQ(b->bannerLoadedAttempt, 1);
  EXPECT_TRUE(b->isInvoking("RequestBanner_hf"));
  EXPECT_TRUE(events().empty());
}

TEST_F(AdmobBannerTest, TheBannerLeavesTheScreenWithItsComponent) {
  AdmobBanner* b = banner();
  fills(false, true, false);
  b->ShowBanner();
  frames(2);
  ASSERT_EQ(onScreen(), Lines{kMf});
  e().destroy(b->gameObject());
  frames(1);
  EXPECT_TRUE(onScreen().empty());
  EXPECT_EQ(ads().banners().live(), 0u);
  // Four seconds go past the 3 s climb scheduled when the medium floor filled. The two loads
  // counted below are the high and medium requests of the first walk.
  frames(4 * 60);
  EXPECT_EQ(ads().loadRequests().size(), 2u) << "no climb outlives the banner";
}

// What the coordinator hands the standard banner and asks of it.
class BannerCoordinatorTest : public AdmobBannerTest {
 protected:
  // Plain pointers to components that live on the engine's object. They are not owned here, so
  // fetch new ones after freshEngine().
  struct Made {
    AdsManager* manager;
    AdmobBanner* banner;
  };
  Made coordinatorWithBanners(BannerPosition position = BannerPosition::BottomCenter,
                              AdsManager::AdsType type = AdsManager::AdsType::LiveAds) {
    GameObject* o = e().createObject("AdsManager");
    // The object stays inactive while components are added and fields are set. The hand-over
    // happens on activation, and it must find the banner, the ids and the position already in
    // place.
    o->setActive(false);
    auto* m = o->addComponent<AdsManager>();
    auto* b = o->addComponent<AdmobBanner>();
    o->addComponent<AdmobBannerCustom>();
    m->adsType = type;
    m->bannerPosition = position;
    // Spaces, a tab and newlines sit on different sides of the ids, so trimming is tested at both
    // ends.
    m->BannerID_HF = "  unit/banner-hf";
    m->BannerID_MF = "unit/banner-mf\t";
    m->BannerID_LF = "\nunit/banner-lf ";
    o->setActive(true);
    return {m, b};
  }
};

TEST_F(BannerCoordinatorTest, CreationHandsOverTheTrimmedUnitsTestModeAndOnePositionFlag) {
  Made c = coordinatorWithBanners();
  // No frame has run yet, so these checks also show that the hand-over is finished by the time
  // activation returns.
  EXPECT_EQ(c.manager->admobBanner, c.banner);
  EXPECT_EQ(c.banner->bannerId_hf, kHf);
  EXPECT_EQ(c.banner->bannerId_mf, kMf);
  EXPECT_EQ(c.banner->bannerId_lf, kLf);
  EXPECT_FALSE(c.banner->TestAds);
  freshEngine();
  EXPECT_TRUE(coordinatorWithBanners(BannerPosition::BottomCenter, AdsManager::AdsType::TestAds).banner->TestAds);

  struct Case {
    BannerPosition position;
    bool AdmobBanner::*flag;
  };
  const Case cases[] = {
      {BannerPosition::TopCenter, &AdmobBanner::TopCenter},     {BannerPosition::TopLeft, &AdmobBanner::TopLeft},
      {BannerPosition::TopRight, &AdmobBanner::TopRight},       {BannerPosition::BottomCenter, &AdmobBanner::BottomCenter},
      {BannerPosition::BottomLeft, &AdmobBanner::BottomLeft},   {BannerPosition::BottomRight, &AdmobBanner::BottomRight},
  };
  bool AdmobBanner::*all[] = {&AdmobBanner::TopCenter,    &AdmobBanner::TopLeft,    &AdmobBanner::TopRight,
                              &AdmobBanner::BottomCenter, &AdmobBanner::BottomLeft, &AdmobBanner::BottomRight};
  for (const Case& k : cases) {
    freshEngine();
    AdmobBanner* b = coordinatorWithBanners(k.position).banner;
    // Checks all six flags per position: the matching one must be raised and the other five must
    // be down. A leftover flag would matter, because a new view takes the first raised one.
    for (bool AdmobBanner::*flag : all) EXPECT_EQ(b->*flag, flag == k.flag) << int(k.position);
  }
}

TEST_F(BannerCoordinatorTest, RequestsBeforeTheNetworkIsReadyAreDropped) {
  // Holds the network's start-up open, so the coordinator does not become ready during this test.
  ads().sandbox().init = InitOutcome::Hold;
  Made c = coordinatorWithBanners();
  frames(2);
  c.manager->_ShowBannerAd("");
  frames(2);
  EXPECT_EQ(loads(AdFormat::Banner), 0u);
  // ShowBanner sets this flag as soon as it issues a load, so a false value shows that the call
  // did not get as far as the banner.
  EXPECT_FALSE(c.banner->ShowingBanner_hf);
}

TEST_F(BannerCoordinatorTest, OnceReadyTheRequestsShowHideAndDestroyTheBannerWhateverThePositionText) {
  // The text argument has no effect on placement: both strings lead to the position configured on
  // the coordinator.
  for (const char* text : {"", "EnterPositionIfRequried"}) {
    SCOPED_TRACE(text);
    freshEngine();
    Made c = coordinatorWithBanners();
    frames(2);
    ASSERT_TRUE(c.manager->adsLoaded);
    c.manager->_ShowBannerAd(text);
    frames(1);
    ASSERT_EQ(onScreen(), Lines{kHf});
    EXPECT_EQ(ads().banners().onScreen()[0].position, AdPosition::Bottom);
    c.manager->_HideBannerAd();
    EXPECT_TRUE(onScreen().empty());
    EXPECT_TRUE(c.banner->bannerView_hf);
    c.manager->_DestroyBannerAd();
    EXPECT_EQ(c.banner->bannerView_hf, nullptr);
  }
}

TEST_F(BannerCoordinatorTest, AResetRaisesOneMoreFlagAndMovesOnlyTheLowFloorView) {
  Made c = coordinatorWithBanners(BannerPosition::BottomCenter);
  // Only the two upper floors are refused. The low floor has no rule, and the sandbox fills it.
  ads().sandbox().units[kHf] = FillRule{false, 0};
  ads().sandbox().units[kMf] = FillRule{false, 0};
  frames(2);
  c.manager->_ShowBannerAd("");
  frames(3);
  ASSERT_EQ(onScreen(), Lines{kLf});
  c.manager->_ResetBannerPosition(BannerPosition::TopLeft);
  EXPECT_TRUE(c.banner->TopLeft);
  EXPECT_TRUE(c.banner->BottomCenter) << "the other flags keep their values";
  // The visible low view moves within the call, without a frame in between.
  EXPECT_EQ(ads().banners().onScreen()[0].position, AdPosition::TopLeft);
  EXPECT_EQ(c.banner->bannerView_hf->position(), AdPosition::Bottom);
  ads().sandbox().units[kMf].fill = true;
  frames(3 * 60 + 2);  // the climb falls to the medium floor, which replaces the low one
  ASSERT_EQ(onScreen(), Lines{kMf});
  // TopLeft and BottomCenter are both raised by now. BottomCenter comes earlier in the banner's
  // order, so the new medium view is placed at the bottom and not where the reset moved the low
  // one.
  EXPECT_EQ(ads().banners().onScreen()[0].position, AdPosition::Bottom) << "new views take the first raised flag";
}

TEST_F(BannerCoordinatorTest, AResetIsNotGated) {
  ads().sandbox().init = InitOutcome::Hold;
  Made c = coordinatorWithBanners(BannerPosition::BottomCenter);
  frames(2);
  ASSERT_FALSE(c.manager->adsLoaded);
  // No view exists yet, so raising the flag is all the reset can do here. Unlike a show request,
  // it is not held back until the network is ready.
  c.manager->_ResetBannerPosition(BannerPosition::TopRight);
  EXPECT_TRUE(c.banner->TopRight);
}

}  // namespace
}  // namespace hd::test
