// The native plugin starter and its test panel: which signing-key aliases start the plugin
// and on which platform, the missing resource, the coordinator running it at its start, the
// diagnostic operation, and the panel's alias label and banner buttons.
#include "ads/ANRHandler.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/AdmobBanner.hpp"
#include "ads/AdsManager.hpp"
#include "ads/test.hpp"
#include "engine/ads_sdk/ads_service.hpp"
#include "engine/content/content_library.hpp"
#include "engine/core/resources.hpp"
#include "engine/platform_bridge/recording_java_bridge.hpp"
#include "engine/ui/text.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

// Tests the plugin starter and its panel without a real Java side: a recording bridge notes the
// calls, and the StoreData resource is registered as text by each test. AnalyseANRThreads() reads
// the alias from that resource, compares it with the handler's own list and, on Android, creates
// and starts the plugin. The platform, the bridge and the resource have to be in place before the
// handler or the coordinator's start runs. The panel fixture builds on the same helpers and reads
// its results from the label and the banner flags.
const std::string kNotFound = "'storeData' not found, ANR-Threads will not be analysed.";

class AnrHandlerTest : public ComponentTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    ComponentTest::SetUp();
  }
  // The engine goes first, while the recording bridge is still in place, so whatever runs during
  // its teardown does not reach the platform's own bridge.
  void TearDown() override {
    ComponentTest::TearDown();
    bridgeInPlace_.reset();
  }
  // For table rows that each need an untouched engine.
  void freshEngine() {
    engine_.reset();
    SetUp();
  }
  // The alias is pasted into the JSON unescaped, so a quote or a backslash in it would make the
  // resource unreadable.
  void storeAlias(const std::string& alias) {
    e().resources().registerText("StoreData", "{\"keystoreAlias\": \"" + alias + "\"}");
  }
  // The recording bridge in place, on the platform given.
  void runOn(Platform platform) {
    // The platform belongs to the engine's app, so runOn() has to be called again after
    // freshEngine(). The bridge is put in place once per test.
    e().app().platform = platform;
    if (!bridgeInPlace_) bridgeInPlace_ = std::make_unique<ScopedJavaBridge>(bridge);
  }
  std::vector<std::string> logLines() {
    std::vector<std::string> out;
    for (const LogLine& l : e().log().captured()) out.push_back(std::string(logLevelName(l.level)) + " " + l.text);
    return out;
  }

  // Declared before bridgeInPlace_, so it is destroyed after the scope object that refers to it.
  RecordingJavaBridge bridge;

 private:
  std::unique_ptr<ScopedJavaBridge> bridgeInPlace_;
};

const std::string kPlugin = ANRHandler::kPluginClass;

TEST_F(AnrHandlerTest, TheThirdListedAliasStartsThePluginOnAndroidAndOnlyLogsElsewhere) {
  for (Platform platform : {Platform::Android, Platform::Desktop, Platform::IPhone}) {
    SCOPED_TRACE(int(platform));
    e().log().clearCaptured();
    // The engine and the bridge are shared by the three rounds, so what the last one recorded has
    // to go first.
    bridge.clear();
    runOn(platform);
    ANRHandler handler;
    // Taken from the handler's list and not spelled out, so the test holds when the names change.
    const std::string third = handler.keystores.at(2);
    storeAlias(third);
    handler.AnalyseANRThreads();
    ASSERT_TRUE(handler.storeData);
    EXPECT_EQ(handler.storeData->keystoreAlias, third);
    EXPECT_EQ(logLines(), std::vector<std::string>{"info STORE MATCHED = " + third});
    if (platform == Platform::Android) {
      // The first entry has no method name, and staticCalls() leaves it out, which is why other
      // tests expect two calls and not three.
      EXPECT_EQ(bridge.calls(), (std::vector<JavaCall>{{kPlugin, "", 0}, {kPlugin, "create", 0}, {kPlugin, "start", 0}}));
      EXPECT_EQ(handler.pluginClass.name(), kPlugin);
    } else {
      // The match is logged on every platform here, but the plugin is looked up only on Android.
      EXPECT_TRUE(bridge.calls().empty());
      EXPECT_TRUE(handler.pluginClass.empty());
    }
  }
}

TEST_F(AnrHandlerTest, AnAliasNotListedLetterForLetterStartsNothingAndLogsNothing) {
  runOn(Platform::Android);
  ANRHandler probe;
  const std::string third = probe.keystores.at(2);
  std::string upper = third;
  // Taking an unsigned char matters: std::toupper has undefined behaviour for a negative char
  // value.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  // Neither letter case nor surrounding spaces are forgiven: a listed alias with one space before
  // or after it does not match.
  for (const std::string& alias : {upper, std::string(""), std::string("development"), " " + third, third + " "}) {
    SCOPED_TRACE("alias '" + alias + "'");
    e().log().clearCaptured();
    storeAlias(alias);
    ANRHandler handler;
    handler.AnalyseANRThreads();
    EXPECT_TRUE(handler.storeData);  // found, just not listed
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(bridge.calls().empty());
    EXPECT_TRUE(handler.pluginClass.empty());
  }
}

TEST_F(AnrHandlerTest, EveryListedAliasStartsThePluginOnceAndTheSixDiffer) {
  runOn(Platform::Android);
  ANRHandler probe;
  ASSERT_EQ(probe.keystores.size(), 6u);
  // A set drops duplicates, so a size of 6 proves that no alias is listed twice.
  EXPECT_EQ(std::set<std::string>(probe.keystores.begin(), probe.keystores.end()).size(), 6u);
  for (const std::string& alias : probe.keystores) {
    SCOPED_TRACE(alias);
    EXPECT_FALSE(alias.empty());
    // With nothing but lower-case letters, the upper-case form used in the test above is sure to
    // differ, and storeAlias() needs no escaping.
    EXPECT_TRUE(std::all_of(alias.begin(), alias.end(), [](unsigned char c) { return std::islower(c); }));
    // Calls add up on the bridge, so without this the second alias would see four instead of two.
    bridge.clear();
    storeAlias(alias);
    ANRHandler handler;
    handler.AnalyseANRThreads();
    EXPECT_EQ(bridge.staticCalls(), (std::vector<std::string>{kPlugin + ".create", kPlugin + ".start"}));
  }
}

TEST_F(AnrHandlerTest, AMissingOrUnreadableResourceWritesOneErrorLineAndStartsNothing) {
  runOn(Platform::Android);
  // In order: no resource at all, an empty text, no JSON, an array in place of the object, a
  // number as the alias, and an object without the expected key. All end in the same error line.
  const char* unreadable[] = {nullptr, "", "not json", "[\"kettle\"]", "{\"keystoreAlias\": 3}", "{\"alias\": \"x\"}"};
  for (const char* text : unreadable) {
    SCOPED_TRACE(text ? text : "(no resource)");
    // Also drops the resource registered by the row before.
    freshEngine();
    runOn(Platform::Android);
    if (text) e().resources().registerText("StoreData", text);
    ANRHandler handler;
    handler.AnalyseANRThreads();
    EXPECT_FALSE(handler.storeData);
    EXPECT_EQ(logLines(), std::vector<std::string>{"error " + kNotFound});
    EXPECT_TRUE(bridge.calls().empty());
  }
}

// The desktop's own bridge refuses every call, so a run that goes through proves none was made.
TEST_F(AnrHandlerTest, OnTheDesktopTheBridgeIsNeverReached) {
  ANRHandler handler;
  storeAlias(handler.keystores.at(0));
  // No runOn() here, so the desktop's bridge is in place; this makes sure that it does refuse
  // before the next lines rely on it.
  ASSERT_THROW(javaBridge().findClass(kPlugin), JavaError);
  EXPECT_NO_THROW(handler.AnalyseANRThreads());
  EXPECT_NO_THROW(handler.OnTestButtonClicked());
  // The match line is the only one, so the diagnostic did not count on the desktop either.
  EXPECT_EQ(logLines(), std::vector<std::string>{"info STORE MATCHED = " + handler.keystores.at(0)});
}

TEST_F(AnrHandlerTest, TheDiagnosticAsksThePluginAndCountsAMinuteOnTheErrorLog) {
  runOn(Platform::Android);
  ANRHandler handler;
  std::vector<std::chrono::milliseconds> waits;
  // Replaces the real wait, so the minute passes at once: 60 waits of 1000 ms each are recorded
  // instead.
  handler.sleep = [&](std::chrono::milliseconds ms) { waits.push_back(ms); };
  handler.OnTestButtonClicked();
  EXPECT_EQ(bridge.staticCalls(), std::vector<std::string>{kPlugin + ".generateANROnMainThreadTEST"});
  std::vector<std::string> counted;
  // The count runs from 0 to 59, one error line per wait.
  for (int i = 0; i < 60; ++i) counted.push_back("error " + std::to_string(i));
  EXPECT_EQ(logLines(), counted);
  EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>(60, std::chrono::milliseconds(1000)));
}

TEST_F(AnrHandlerTest, TheCoordinatorRunsItAtTheEndOfItsStartEvenWhenTheNetworkThrows) {
  for (InitOutcome outcome : {InitOutcome::Ok, InitOutcome::Throw}) {
    SCOPED_TRACE(int(outcome));
    freshEngine();
    runOn(Platform::Android);
    bridge.clear();
    e().service<hd::AdsService>().sandbox().init = outcome;
    // Only lends its alias list; the handler that runs is the coordinator's own member.
    ANRHandler probe;
    storeAlias(probe.keystores.at(4));
    GameObject* object = e().createObject("AdsManager");
    auto* manager = object->addComponent<AdsManager>();
    EXPECT_TRUE(bridge.calls().empty());  // not at creation
    frames(1);
    ASSERT_TRUE(manager->handler.storeData);
    EXPECT_EQ(bridge.staticCalls(), (std::vector<std::string>{kPlugin + ".create", kPlugin + ".start"}));
    frames(3);
    // Still the one create and the one start after three more frames.
    EXPECT_EQ(bridge.staticCalls().size(), 2u);  // once per start
  }
}

TEST_F(AnrHandlerTest, TheShippedResourceIsAStoreData) {
  ASSERT_TRUE(registerContent(e(), game::contentDir()).empty());
  const std::string* text = e().resources().loadText("StoreData");
  ASSERT_NE(text, nullptr);
  // Checks only that the text parses, not that its alias is one of those listed.
  EXPECT_TRUE(StoreData::parse(*text));
}

// ---- the test panel ----

class TestPanelTest : public AnrHandlerTest {
 protected:
  struct Panel {
    ::test* panel;
    Text* label;
  };
  Panel panel(bool withLabel) {
    GameObject* object = e().createObject("BannerTest");
    // Kept inactive while it is put together, so storeText is set before the panel starts and
    // looks for it.
    object->setActive(false);
    auto* p = object->addComponent<::test>();
    Text* label = nullptr;
    if (withLabel) {
      label = e().createObject("StoreText")->addComponent<Text>();
      label->text = "before";
      p->storeText = label;
    }
    object->setActive(true);
    return {p, label};
  }
};

TEST_F(TestPanelTest, ItsStartShowsTheAliasWhenTheLabelAndTheResourceAreThere) {
  storeAlias("meadow");
  Panel p = panel(true);
  frames(1);
  ASSERT_TRUE(p.panel->storeData);
  EXPECT_EQ(p.label->text, "meadow");
}

TEST_F(TestPanelTest, WithoutALabelItLoadsTheResourceAndShowsNothing) {
  storeAlias("meadow");
  Panel p = panel(false);
  frames(1);
  EXPECT_TRUE(p.panel->storeData);
  EXPECT_TRUE(errors().empty());
}

TEST_F(TestPanelTest, WithoutTheResourceTheLabelKeepsItsTextAndNothingIsLogged) {
  Panel p = panel(true);
  frames(1);
  EXPECT_FALSE(p.panel->storeData);
  EXPECT_EQ(p.label->text, "before");
  // Unlike the handler, which writes an error line when the resource is missing, the panel stays
  // silent.
  EXPECT_TRUE(logLines().empty());
}

TEST_F(TestPanelTest, EachButtonRaisesTheBannerFlagOfItsName) {
  struct Case {
    const char* operation;
    BannerPosition position;
  };
  const Case cases[] = {
      {"SetBanner_TopCenter", BannerPosition::TopCenter},       {"SetBanner_TopLeft", BannerPosition::TopLeft},
      {"SetBanner_TopRight", BannerPosition::TopRight},         {"SetBanner_BottomCenter", BannerPosition::BottomCenter},
      {"SetBanner_BottomLeft", BannerPosition::BottomLeft},     {"SetBanner_BottomRight", BannerPosition::BottomRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    freshEngine();
    GameObject* ads = e().createObject("AdsManager");
    ads->setActive(false);
    auto* manager = ads->addComponent<AdsManager>();
    auto* banner = ads->addComponent<AdmobBanner>();
    // The coordinator's own position must differ from the one under test, or its start could raise
    // the flag before the button does. TopCenter is tested with BottomRight set, the other five
    // with TopCenter.
    manager->bannerPosition = c.position == BannerPosition::TopCenter ? BannerPosition::BottomRight
                                                                        : BannerPosition::TopCenter;
    ads->setActive(true);
    Panel p = panel(false);
    frames(1);
    // The flag has to be down first, otherwise finding it raised afterwards would prove nothing.
    ASSERT_FALSE(banner->positionFlag(c.position));
    call(*p.panel, c.operation);
    EXPECT_TRUE(banner->positionFlag(c.position));
  }
}

TEST_F(TestPanelTest, WithoutACoordinatorTheButtonsDoNothing) {
  Panel p = panel(false);
  frames(1);
  // The instance is static and outlives a single test, so this makes sure that none was left
  // behind by an earlier one.
  ASSERT_EQ(AdsManager::instance, nullptr);
  EXPECT_NO_THROW(call(*p.panel, "SetBanner_TopLeft"));
}

}  // namespace
}  // namespace hd::test
