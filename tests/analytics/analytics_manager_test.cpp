// The analytics facade: the event name each operation sends and where it goes, when callers
// can reach it, and that it never waits for the SDK's dependency check.
#include "analytics/AnalyticsManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "analytics/FirebaseAnalytics.hpp"
#include "engine/analytics_sdk/analytics_service.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

// Calls the analytics facade as game code does and reads back the names and channels that reached
// the SDK's event list. A facade publishes itself in AnalyticsManager::instance in its start step,
// so startedFacade() runs one frame before returning it. When it is destroyed, it clears that
// pointer only if the pointer is still its own. Sending does not depend on the dependency check
// that a FirebaseAnalytics companion starts.
class AnalyticsManagerTest : public ComponentTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    ComponentTest::SetUp();
  }
  AnalyticsManager* startedFacade() {
    auto* facade = add<AnalyticsManager>("Analytics");
    frames(1);
    return facade;
  }
  AnalyticsService& sdk() { return e().service<hd::AnalyticsService>(); }
};

TEST_F(AnalyticsManagerTest, EachOperationSendsOneEventWithItsFixedNameAtOnce) {
  struct Case {
    const char* operation;
    ValueList args;
    const char* sent;
    EventChannel channel;
  };
  // ADS, MainMenu and Garage put their own name and an underscore before the text, even an empty
  // one. Levels and KWAnalyticsEvent join text and number with nothing between, so "Level" and 12
  // give "Level12" and a minus sign is kept; they differ in the channel. The operation test
  // appends 1, and SendCustomMessage sends its text unchanged.
  const Case cases[] = {
      {"ADS", {Value(std::string("banner_Request"))}, "ADS_banner_Request", EventChannel::Sdk},
      {"ADS", {Value(std::string(""))}, "ADS_", EventChannel::Sdk},
      {"MainMenu", {Value(std::string("Play"))}, "MainMenu_Play", EventChannel::Sdk},
      {"Garage", {Value(std::string("Buy"))}, "Garage_Buy", EventChannel::Sdk},
      {"Levels", {Value(std::string("Level")), Value(std::int64_t(12))}, "Level12", EventChannel::Sdk},
      {"Levels", {Value(std::string("Level_")), Value(std::int64_t(-3))}, "Level_-3", EventChannel::Sdk},
      {"Levels", {Value(std::string("L")), Value(std::int64_t(0))}, "L0", EventChannel::Sdk},
      {"Levels", {Value(std::string("Max")), Value(std::int64_t(2147483647))}, "Max2147483647", EventChannel::Sdk},
      {"test", {Value(std::string("Tap"))}, "Tap1", EventChannel::Sdk},
      {"SendCustomMessage", {Value(std::string("Anything goes_ 1"))}, "Anything goes_ 1", EventChannel::Sdk},
      {"KWAnalyticsEvent", {Value(std::string("Level")), Value(std::int64_t(7))}, "Level7", EventChannel::Custom},
      {"KWAnalyticsEvent", {Value(std::string("Lvl")), Value(std::int64_t(-1))}, "Lvl-1", EventChannel::Custom},
  };
  AnalyticsManager* facade = startedFacade();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " -> " + c.sent);
    // Without this, events()[0] would still be the first case's event and the size would grow with
    // each case.
    sdk().clearEvents();
    // No frame runs between this call and the checks, so the event has to be sent within the call
    // itself.
    call(*facade, c.operation, c.args);
    ASSERT_EQ(sdk().events().size(), 1u);
    EXPECT_EQ(sdk().events()[0].name, c.sent);
    EXPECT_EQ(sdk().events()[0].channel, c.channel);
  }
}

TEST_F(AnalyticsManagerTest, CallersReachTheFacadeOnlyFromItsStartUntilItIsGone) {
  GameObject* object = e().createObject("Analytics");
  auto* facade = object->addComponent<AnalyticsManager>();
  EXPECT_EQ(AnalyticsManager::instance, nullptr);  // awake, not started
  frames(1);
  EXPECT_EQ(AnalyticsManager::instance, facade);
  e().destroy(object);
  // The pointer is checked after a frame has passed since destroy(); left set, it would lead
  // callers to a component that is gone.
  frames(1);
  EXPECT_EQ(AnalyticsManager::instance, nullptr);
}

TEST_F(AnalyticsManagerTest, ASecondFacadeTakesOverAndTheFirstGoingDoesNotClearIt) {
  AnalyticsManager* first = startedFacade();
  AnalyticsManager* second = startedFacade();
  EXPECT_EQ(AnalyticsManager::instance, second);
  // The second facade's start has overwritten the pointer by now. Clearing it without comparing
  // would leave callers with null while the second is still running.
  e().destroy(first->gameObject());
  frames(1);
  EXPECT_EQ(AnalyticsManager::instance, second);
}

// The facade does not consult the companion's app: events go out before the check has
// completed and after it failed.
TEST_F(AnalyticsManagerTest, EventsGoOutWhetherTheDependencyCheckIsPendingOrFailed) {
  // The hold and the status must be set before the frame below, because the companion starts its
  // check in its start step.
  sdk().holdDependencyChecks();
  sdk().setDependencyStatus(DependencyStatus::Missing);
  GameObject* object = e().createObject("Analytics");
  auto* facade = object->addComponent<AnalyticsManager>();
  auto* companion = object->addComponent<FirebaseAnalytics>();
  frames(1);
  facade->ADS("banner_Request");
  EXPECT_TRUE(companion->app.empty());
  // Waiting lets the held check complete, here with Missing, so app stays empty and the next event
  // goes out after a failed check.
  sdk().waitForDependencyChecks();
  EXPECT_TRUE(companion->app.empty());
  facade->ADS("banner_Destroy");
  ASSERT_EQ(sdk().events().size(), 2u);
  EXPECT_EQ(sdk().events()[1].name, "ADS_banner_Destroy");
}

TEST_F(AnalyticsManagerTest, EveryOperationIsBoundByItsExactName) {
  const TypeInfo* type = TypeRegistry::global().find("AnalyticsManager");
  ASSERT_NE(type, nullptr);
  // Only the first element spells out std::pair; the loop takes the element type from it, since a
  // bare braced list has none. The parameter count is part of the lookup, so Levels must be bound
  // with 2.
  for (auto [name, arity] : {std::pair{"ADS", 1}, {"MainMenu", 1}, {"Garage", 1}, {"Levels", 2}, {"test", 1},
                             {"SendCustomMessage", 1}, {"KWAnalyticsEvent", 2}})
    EXPECT_NE(type->findMethod(name, arity), nullptr) << name;
  EXPECT_NE(type->findStatic("instance"), nullptr);
}

}  // namespace
}  // namespace hd::test
