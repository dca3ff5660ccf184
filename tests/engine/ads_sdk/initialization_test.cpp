// The network's initialisation: when it completes, what it reports, and the app-state notices.
#include <gtest/gtest.h>

#include "tests/engine/ads_sdk/ads_fixture.hpp"

namespace hd::test {
namespace {

// Initialises the sandbox ad network under different outcome settings and checks when, and how
// often, the completion arrives. The later tests do the same for the notices that the app went to
// the background or came back. Both kinds of callback wait for a frame's delivery point, so the
// tests check for silence after the call and then run frames. The lists that callbacks write to
// are locals of each test and have to exist while frames run.
class AdsInitializationTest : public AdsTest {
 protected:
  // Starts an initialisation that records each completion as "<adapter>=<ready|not ready>, ...".
  void initialize(Lines& out) {
    ads().initialize([&out](const InitializationStatus& s) {
      std::string line;
      // Any state other than Ready is written as "not ready", and the separator is added only once
      // the line has content.
      for (const auto& [name, status] : s.adapters)
        line += (line.empty() ? "" : ", ") + name + (status.state == AdapterState::Ready ? "=ready" : "=not ready");
      out.push_back(line);
    });
  }
};

TEST_F(AdsInitializationTest, CompletesOnTheNextFrameWithEveryAdapterInTheNetworksOrder) {
  struct Case {
    InitOutcome outcome;
    const char* report;
  };
  const Case cases[] = {
      {InitOutcome::Ok, "SandboxNetwork=ready, SandboxMediation=ready"},
      {InitOutcome::Fail, "SandboxNetwork=not ready, SandboxMediation=not ready"},
  };
  for (const Case& c : cases) {
    freshEngine();
    // Set after freshEngine(), which replaces the engine together with its sandbox settings.
    ads().sandbox().init = c.outcome;
    Lines reports;
    initialize(reports);
    EXPECT_TRUE(reports.empty()) << "an answer is never given inside the call";
    EXPECT_FALSE(ads().initialized());
    frames(1);
    EXPECT_EQ(reports, Lines{c.report});
    // Holds for the Fail row as well: initialised means that the call completed, not that the
    // adapters are ready.
    EXPECT_TRUE(ads().initialized());
    frames(3);
    EXPECT_EQ(reports.size(), 1u) << "one completion per call";
  }
}

TEST_F(AdsInitializationTest, ACallDuringAFrameStillWaitsForTheNextFrame) {
  Lines reports;
  frames(1);
  initialize(reports);
  frames(1);
  EXPECT_EQ(reports.size(), 1u);
  // The first report is already out, so the new list affects only the second initialisation.
  ads().sandbox().adapters = {"Only"};
  initialize(reports);  // a second initialisation reports again
  frames(1);
  EXPECT_EQ(reports, (Lines{"SandboxNetwork=ready, SandboxMediation=ready", "Only=ready"}));
  EXPECT_EQ(ads().initializeCalls(), 2);
}

TEST_F(AdsInitializationTest, ThrowRefusesTheCallAndNothingEverCompletes) {
  ads().sandbox().init = InitOutcome::Throw;
  Lines reports;
  EXPECT_THROW(initialize(reports), AdsInitError);
  // An Ok outcome would complete a call that was merely held, so silence over the next frames
  // proves that the refused call was not kept.
  ads().sandbox().init = InitOutcome::Ok;
  frames(5);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(ads().initialized());
}

TEST_F(AdsInitializationTest, AHeldCallCompletesOnceTheOutcomeTurnsToOkOrFail) {
  ads().sandbox().init = InitOutcome::Hold;
  Lines reports;
  initialize(reports);
  frames(30);
  EXPECT_TRUE(reports.empty());
  ads().sandbox().init = InitOutcome::Throw;  // a call already made cannot throw any more
  frames(30);
  EXPECT_TRUE(reports.empty());
  // The held call looks at the setting again in later frames, so one frame after this change it
  // completes with the failure report.
  ads().sandbox().init = InitOutcome::Fail;
  frames(1);
  EXPECT_EQ(reports, Lines{"SandboxNetwork=not ready, SandboxMediation=not ready"});
}

TEST_F(AdsInitializationTest, AppStateNoticesReachSubscribersAtTheDeliveryPoint) {
  Lines heard;
  // Only this subscription's id is kept, as it is the one removed later; the other handler then
  // hears the foreground notice alone.
  auto first = ads().subscribeAppState([&](AppState s) { heard.push_back(s == AppState::Background ? "a:bg" : "a:fg"); });
  ads().subscribeAppState([&](AppState s) { heard.push_back(s == AppState::Background ? "b:bg" : "b:fg"); });
  ads().reportAppState(AppState::Background);
  EXPECT_TRUE(heard.empty());
  frames(1);
  EXPECT_EQ(heard, (Lines{"a:bg", "b:bg"}));
  ads().unsubscribeAppState(first);
  ads().reportAppState(AppState::Foreground);
  frames(1);
  EXPECT_EQ(heard, (Lines{"a:bg", "b:bg", "b:fg"}));
  EXPECT_EQ(ads().appStateSubscribers(), 1u);
}

TEST_F(AdsInitializationTest, AnUnsubscribeDuringANoticeStopsTheOtherHandlerAtOnce) {
  Lines heard;
  // Declared before the first handler, which refers to it but reads it only when a notice arrives.
  // By then the second subscription has stored its id here.
  AdsService::SubscriptionId second = 0;
  ads().subscribeAppState([&](AppState) {
    heard.push_back("first");
    ads().unsubscribeAppState(second);
  });
  second = ads().subscribeAppState([&](AppState) { heard.push_back("second"); });
  ads().reportAppState(AppState::Background);
  frames(1);
  // The second handler was subscribed when the notice was reported, so the subscription has to be
  // checked again just before each handler runs.
  EXPECT_EQ(heard, Lines{"first"});
}

}  // namespace
}  // namespace hd::test
