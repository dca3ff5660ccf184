// The analytics companion: the dependency check it starts, what its completion (on a worker
// thread) writes, and that a companion gone before the check completes is no hazard.
#include "analytics/FirebaseAnalytics.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/analytics_sdk/analytics_service.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

class FirebaseAnalyticsTest : public ComponentTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    ComponentTest::SetUp();
  }
  FirebaseAnalytics* started() {
    auto* companion = add<FirebaseAnalytics>("Analytics");
    frames(1);
    return companion;
  }
  AnalyticsService& sdk() { return e().service<hd::AnalyticsService>(); }
};

TEST_F(FirebaseAnalyticsTest, AnAvailableCheckKeepsTheDefaultApp) {
  FirebaseAnalytics* companion = started();
  EXPECT_EQ(sdk().dependencyChecksStarted(), 1);
  sdk().waitForDependencyChecks();
  EXPECT_EQ(companion->app.get(), &sdk().defaultApp());
  EXPECT_TRUE(errors().empty());
}

TEST_F(FirebaseAnalyticsTest, InTheDevelopmentEditorANewAppIsMadeInstead) {
  e().app().isEditor = true;
  FirebaseAnalytics* companion = started();
  sdk().waitForDependencyChecks();
  ASSERT_FALSE(companion->app.empty());
  EXPECT_NE(companion->app.get(), &sdk().defaultApp());
  EXPECT_EQ(sdk().createdApps(), 1u);
}

TEST_F(FirebaseAnalyticsTest, AnyOtherStatusWritesOneErrorLineWithItsNameAndLeavesAppEmpty) {
  const DependencyStatus failures[] = {DependencyStatus::Missing,          DependencyStatus::Disabled,
                                       DependencyStatus::UpdateRequired,   DependencyStatus::Updating,
                                       DependencyStatus::PermissionDenied, DependencyStatus::Invalid,
                                       DependencyStatus::Unknown};
  for (DependencyStatus status : failures) {
    SCOPED_TRACE(dependencyStatusName(status));
    engine_.reset();  // a fresh engine per status
    SetUp();
    sdk().setDependencyStatus(status);
    FirebaseAnalytics* companion = started();
    sdk().waitForDependencyChecks();
    EXPECT_TRUE(companion->app.empty());
    EXPECT_EQ(errors(), std::vector<std::string>{std::string("Could not resolve all analytics dependencies: ") +
                                                 dependencyStatusName(status)});
  }
}

TEST_F(FirebaseAnalyticsTest, AppStaysEmptyWhileTheCheckIsPending) {
  sdk().holdDependencyChecks();
  FirebaseAnalytics* companion = started();
  frames(3);
  EXPECT_TRUE(companion->app.empty());
  sdk().releaseDependencyChecks();
  sdk().waitForDependencyChecks();
  EXPECT_FALSE(companion->app.empty());
}

// The completion keeps its own share of the cell: it writes there, never into the freed
// behaviour, and the engine's shutdown still joins it.
TEST_F(FirebaseAnalyticsTest, ACompanionDestroyedBeforeTheCheckCompletesIsNoHazard) {
  sdk().holdDependencyChecks();
  sdk().setDependencyStatus(DependencyStatus::Missing);
  FirebaseAnalytics* companion = started();
  e().destroy(companion->gameObject());
  frames(1);
  sdk().waitForDependencyChecks();
  EXPECT_EQ(errors().size(), 1u);
}

TEST_F(FirebaseAnalyticsTest, AnEngineShutDownWithACheckHeldJoinsItCleanly) {
  sdk().holdDependencyChecks();
  started();
  engine_.reset();  // must neither hang nor leave a thread running
  SUCCEED();
}

}  // namespace
}  // namespace hd::test
