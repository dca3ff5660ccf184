// The rate-us prompt's rules: which stars light up, what okay does after each star (close, or
// open the rating page and close), that the latest tap alone decides, what is counted in the
// settings store, and which address a high rating opens.
#include "rewards/RateUsScreen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "frontend/SettingsKeys.hpp"
#include "game/game_types.hpp"
#include "tests/engine/component_fixture.hpp"

namespace {

const std::string kThisAppsPage = "https://play.google.com/store/apps/details?id=com.hearthday.game";

// The prompt as the menu scene builds it: a panel with five star buttons, each with its lit
// image, and an okay button without an action of its own.
class RateUsTest : public hd::test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    game::registerGameTypes();
    screen = add<RateUsScreen>("RateUsController");
    panel = e().createObject("RateUsPanel");
    panel->setActive(false);
    okay = e().createObject("OkayButton", panel)->addComponent<hd::Button>();
    for (int i = 0; i < 5; ++i) {
      hd::GameObject* star = e().createObject("Star" + std::to_string(i + 1), panel);
      hd::GameObject* lit = e().createObject("Lit", star);
      lit->setActive(false);
      screen->starsImages.push_back(lit);
    }
    screen->rateUsPanel = panel;
    screen->okayButton = okay;
    frames(1);
  }
  void fresh() {
    TearDown();
    SetUp();
  }
  // The lit images as a row of '*' and '.'.
  std::string lit() const {
    std::string row;
    for (hd::GameObject* star : screen->starsImages) row += star->activeSelf() ? '*' : '.';
    return row;
  }
  const std::vector<std::string>& opened() { return e().app().openedUrls(); }

  RateUsScreen* screen = nullptr;
  hd::GameObject* panel = nullptr;
  hd::Button* okay = nullptr;
};

struct StarCase {
  int id;
  const char* litAfterTap;
  bool opensPage;
  const char* litAfterOkay;
};

const std::vector<StarCase> kStars = {
    {0, "*....", false, "....."},
    {1, "**...", false, "....."},
    {2, "***..", false, "....."},
    {3, "****.", true, "****."},
    {4, "*****", true, "*****"},
};

TEST_F(RateUsTest, OneToThreeStarsCloseFourOrFiveOpenTheRatingPageFirst) {
  for (const StarCase& c : kStars) {
    SCOPED_TRACE("star index " + std::to_string(c.id));
    fresh();
    keys::RatingCounter.set(5);
    screen->ShowRateUs();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(lit(), ".....");
    screen->RateStar(c.id);
    EXPECT_EQ(screen->rateStars, c.id);
    EXPECT_EQ(lit(), c.litAfterTap);
    ASSERT_TRUE(okay->click());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(opened(), c.opensPage ? std::vector<std::string>{kThisAppsPage} : std::vector<std::string>{});
    // Only a low rating marks the panel as dismissed; both ways are counted.
    EXPECT_EQ(keys::RateUsPanel.get(), c.opensPage ? 0 : 1);
    EXPECT_EQ(keys::RatingCounter.get(), 6);
    EXPECT_EQ(lit(), c.litAfterOkay);
  }
}

TEST_F(RateUsTest, TheLatestTapAloneDecidesWhatOkayDoes) {
  screen->ShowRateUs();
  screen->RateStar(2);
  screen->RateStar(3);
  EXPECT_EQ(lit(), "****.");
  okay->click();
  EXPECT_EQ(opened().size(), 1u);
  EXPECT_EQ(keys::RateUsPanel.get(), 0) << "the earlier close action is gone";
  EXPECT_EQ(keys::RatingCounter.get(), 1);

  // And the other way round: a high tap undone by a low one opens nothing.
  e().app().clearOpenedUrls();
  screen->ShowRateUs();
  screen->RateStar(4);
  screen->RateStar(0);
  okay->click();
  EXPECT_TRUE(opened().empty());
  EXPECT_EQ(keys::RateUsPanel.get(), 1);
  EXPECT_EQ(keys::RatingCounter.get(), 2);
}

TEST_F(RateUsTest, TappingTheFifthStarTwiceOpensThePageOnce) {
  screen->ShowRateUs();
  screen->RateStar(4);
  screen->RateStar(4);
  EXPECT_TRUE(okay->click());
  EXPECT_FALSE(okay->click()) << "okay closed its panel";
  EXPECT_EQ(opened().size(), 1u);
  EXPECT_EQ(keys::RatingCounter.get(), 1);
}

TEST_F(RateUsTest, OkayDoesNothingUntilAStarIsTapped) {
  screen->ShowRateUs();
  okay->click();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(keys::RatingCounter.has());
  EXPECT_FALSE(keys::RateUsPanel.has());
}

TEST_F(RateUsTest, ShowingThePanelAgainKeepsTheLatestAction) {
  screen->ShowRateUs();
  screen->RateStar(4);
  okay->click();
  screen->ShowRateUs();
  EXPECT_EQ(lit(), ".....");
  okay->click();
  EXPECT_EQ(opened().size(), 2u);
  EXPECT_EQ(keys::RatingCounter.get(), 2);
}

TEST_F(RateUsTest, ALowRatingLeavesAnEarlierDismissalMarkAsItWas) {
  keys::RateUsPanel.set(1);
  screen->ShowRateUs();
  screen->RateStar(1);
  okay->click();
  EXPECT_EQ(keys::RateUsPanel.get(), 1);
  EXPECT_EQ(keys::RatingCounter.get(), 1);
}

struct PageCase {
  const char* what;
  const char* rateUs;
  const char* storeSite;
  const char* identifier;
  const char* opened;  // nullptr: refused by the platform's link opener
};

const std::vector<PageCase> kPages = {
    {"this app's page by default", "", "https://play.google.com", "com.hearthday.game", kThisAppsPage.c_str()},
    {"another store site", "", "https://store.example/", "com.hearthday.game",
     "https://store.example/store/apps/details?id=com.hearthday.game"},
    {"an identifier cannot reshape the link", "", "https://play.google.com", "a&id=b#x",
     "https://play.google.com/store/apps/details?id=a%26id%3Db%23x"},
    {"an address set in the scene", "market://details?id=com.hearthday.game", "https://play.google.com", "ignored",
     "market://details?id=com.hearthday.game"},
    {"an address the opener refuses", "javascript:alert(1)", "https://play.google.com", "ignored", nullptr},
};

TEST_F(RateUsTest, AHighRatingOpensTheConfiguredRatingPage) {
  for (const PageCase& c : kPages) {
    SCOPED_TRACE(c.what);
    fresh();
    screen->RateUS = c.rateUs;
    screen->StoreSite = c.storeSite;
    e().app().identifier = c.identifier;
    screen->ShowRateUs();
    screen->RateStar(3);
    okay->click();
    EXPECT_EQ(opened(), c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    // Whatever the opener did, the decision closes the panel and is counted.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(keys::RatingCounter.get(), 1);
  }
}

TEST_F(RateUsTest, TheFirstScreenStaysTheInstance) {
  EXPECT_EQ(RateUsScreen::instance, screen);
  add<RateUsScreen>("Second");
  EXPECT_EQ(RateUsScreen::instance, screen);
}

}  // namespace
