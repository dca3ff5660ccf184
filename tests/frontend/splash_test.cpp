// The boot splash: the flags it resets, its 2 + 0.5 + 10 second timeline, its percentage
// text, and the instance the main menu reads after the boot scene is gone.
#include "frontend/Splash.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/services/culture.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "frontend/SettingsKeys.hpp"
#include "tests/frontend/boot_fixture.hpp"

namespace hd::test {
namespace {

// The pointers are filled by the Boot builder, so they mean something only after a test loads
// Boot, and withSlider must be set before that load. Once Next has replaced Boot, tests go through
// Splash::instance instead of splash.
class SplashTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    scene("Boot", [this](Engine& en) {
      GameObject* canvas = en.createObject("Canvas");
      text = en.createObject("Percent", canvas)->addComponent<Text>();
      GameObject* bar = en.createObject("Bar", canvas);
      slider = bar->addComponent<Slider>();
      bar->setActive(false);
      splash = en.createObject("Splash")->addComponent<Splash>();
      splash->LoadingSceneName = "Next";
      splash->loadingText = text;
      splash->sliderBar = withSlider ? slider : nullptr;
    });
    scene("Next", [this](Engine& en) {
      ++nextBuilds;
      en.createObject("NextRoot");
    });
    scene("Other");
  }
  Splash* splash = nullptr;
  Text* text = nullptr;
  Slider* slider = nullptr;
  bool withSlider = true;
  int nextBuilds = 0;
};

TEST_F(SplashTest, BootResetsTheRunFlagsLogsStartAndKeepsTheScreenOn) {
  // All three flags start at 1, so a zero afterwards can only come from the boot.
  keys::RateUsPanel.set(1);  // the previous run dismissed the rate-us panel
  keys::ShowRatePanel.set(1);
  keys::GameSound.set(1);
  ASSERT_EQ(e().scenes().loadNow("Boot"), "");
  frames(1);
  EXPECT_EQ(errors(), std::vector<std::string>{"Start"});
  // The default of -1 tells a stored 0 from a key that is missing.
  EXPECT_EQ(e().settings().getInt("RateUsPanel", -1), 0);
  EXPECT_EQ(e().settings().getInt("ShowRatePanel", -1), 0);
  EXPECT_EQ(e().settings().getInt("GameSound", -1), 0);
  EXPECT_EQ(e().app().sleepTimeout, -1);
  EXPECT_EQ(Splash::instance, splash);
}

TEST_F(SplashTest, TwoSecondsDelayHalfASecondPauseTenSecondsOfBarThenTheNextScene) {
  ASSERT_EQ(e().scenes().loadNow("Boot"), "");
  // Stops 0.05 s short of the two-second delay; the 0.1 s step below crosses it, to 2.05 s.
  seconds(1.95);
  EXPECT_FALSE(splash->loading);
  EXPECT_FALSE(slider->gameObject()->activeSelf());
  seconds(0.1);
  EXPECT_TRUE(splash->loading);
  EXPECT_TRUE(splash->loadScene);
  EXPECT_TRUE(slider->gameObject()->activeSelf());
  seconds(0.4);  // 2.45 s: the bar is shown but has not moved yet
  EXPECT_EQ(text->text, "");
  EXPECT_EQ(slider->value(), 0.0f);
  seconds(5.05);  // 7.5 s: half of the tweens' time, three quarters of the way on the default curve
  // Both tolerances are the same half a percent, 0.5 of 100 and 0.005 of 1, so number and bar are
  // held to one curve: 1 - 0.5 * 0.5 = 0.75 at half time.
  EXPECT_NEAR(splash->loadingVal, 75, 0.5);
  EXPECT_NEAR(slider->value(), 0.75, 0.005);
  EXPECT_EQ(text->text, Splash::percentText(splash->loadingVal));
  // The end is due at 2 + 0.5 + 10 = 12.5 s, so the scene must still be Boot at 12.45 s and Next
  // at 12.55 s.
  seconds(4.95);  // 12.45 s
  EXPECT_EQ(sceneName(), "Boot");
  seconds(0.1);
  EXPECT_EQ(sceneName(), "Next");
}

TEST_F(SplashTest, LastPercentageIsAHundredAndTheLoadComesOnce) {
  ASSERT_EQ(e().scenes().loadNow("Boot"), "");
  Text* shown = text;
  // Seen from the scene about to be replaced: the frame the bar ends in.
  slider->onValueChanged.addListener([&] {
    // The text has to be written before the bar reports 1, or the last frame would show a smaller
    // percentage.
    if (slider->value() == 1.0f) {
      EXPECT_EQ(shown->text, "100%");
    }
  });
  seconds(12.6);
  EXPECT_EQ(sceneName(), "Next");
  // A further second gives a repeated load time to happen; it would raise nextBuilds to 2.
  seconds(1);
  EXPECT_EQ(sceneName(), "Next");
  EXPECT_EQ(nextBuilds, 1);
}

TEST_F(SplashTest, WithoutASliderThePercentageTweenStillEndsTheSplash) {
  withSlider = false;
  ASSERT_EQ(e().scenes().loadNow("Boot"), "");
  seconds(12.45);
  EXPECT_EQ(sceneName(), "Boot");
  seconds(0.1);
  EXPECT_EQ(sceneName(), "Next");
}

TEST_F(SplashTest, TheMenuCanReadAndClearTheAdFlagAfterTheBootSceneIsGone) {
  ASSERT_EQ(e().scenes().loadNow("Boot"), "");
  seconds(12.6);
  ASSERT_EQ(sceneName(), "Next");
  ASSERT_NE(Splash::instance, nullptr);
  EXPECT_TRUE(Splash::instance->isSplashAds);
  Splash::instance->isSplashAds = false;  // the first menu showed its app-open ad
  e().scenes().loadScene("Other");
  frames(1);
  EXPECT_FALSE(Splash::instance->isSplashAds);
  EXPECT_EQ(Splash::instance->LoadingSceneName, "Next");
}

TEST_F(SplashTest, ASceneThatTurnsTheAdOffIsRememberedToo) {
  ASSERT_EQ(e().scenes().loadNow("Boot"), "");
  // Changed after the load but before the scene goes, so what the instance reports later must be
  // this value and not the initial true.
  splash->isSplashAds = false;
  seconds(12.6);
  ASSERT_NE(Splash::instance, nullptr);
  EXPECT_FALSE(Splash::instance->isSplashAds);
}

TEST_F(SplashTest, PercentageIsTheGeneralNumberFormWithThePercentSign) {
  struct Case {
    float value;
    const char* text;
  };
  // Seven significant digits are kept: 1234567 fits as it is, while 12345678 rounds to
  // 1.234568E+07. Small values turn to an exponent below 0.0001, and 3.0000001f is already 3 as a
  // float.
  const Case cases[] = {
      {0, "0%"},           {100, "100%"},       {12.5f, "12.5%"},          {75, "75%"},
      {33.333333f, "33.33333%"}, {99.99999f, "99.99999%"}, {0.1f, "0.1%"}, {0.0001f, "0.0001%"},
      {0.00001f, "1E-05%"}, {1234567, "1234567%"},  {12345678, "1.234568E+07%"}, {-2.5f, "-2.5%"},
      {1e-7f, "1E-07%"},   {3.0000001f, "3%"},
  };
  for (const Case& c : cases) EXPECT_EQ(Splash::percentText(c.value), c.text) << c.value;
}

TEST_F(SplashTest, PercentageUsesTheCulturesDecimalMark) {
  e().setCulture(*Culture::find("de-DE"));
  EXPECT_EQ(Splash::percentText(12.5f), "12,5%");
  e().setCulture(*Culture::find("fr-FR"));
  EXPECT_EQ(Splash::percentText(0.25f), "0,25%");
  // Going back to a culture with a point shows that the mark follows the current culture on each
  // call.
  e().setCulture(*Culture::find("en-GB"));
  EXPECT_EQ(Splash::percentText(12.5f), "12.5%");
}

}  // namespace
}  // namespace hd::test
