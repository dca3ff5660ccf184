// Banner views: loads by the unit's fill rule, what is on screen (shown and loaded), moves,
// destroying with an answer on its way, and the places on a screen.
#include "engine/ads_sdk/banner_view.hpp"

#include <gtest/gtest.h>

#include "tests/engine/ads_sdk/ads_fixture.hpp"

namespace hd::test {
namespace {

// Loads sandbox banners and compares the events they raise with the list of banners on screen.
// Load answers and other events arrive at a frame's delivery point, while showing, hiding, moving
// and destroying change the list at once. A view is listed while it is both shown and loaded,
// whichever came first, and each ad it loads yields one impression and one paid event. The tests
// therefore call a view, check the list, run frames and then read the recorded events.
class BannerViewTest : public AdsTest {
 protected:
  // A view whose events are written to `seen`: "loaded", "failed <code>", "impression", "paid", "clicked".
  std::shared_ptr<BannerView> view(const std::string& unit = "unit/banner", AdSize size = kBannerAdSize,
                                   AdPosition position = AdPosition::Bottom) {
    auto v = BannerView::create(unit, size, position);
    v->onBannerAdLoaded += [this] { seen.push_back("loaded"); };
    v->onBannerAdLoadFailed += [this](const AdError& err) { seen.push_back("failed " + std::to_string(int(err.code))); };
    v->onAdImpressionRecorded += [this] { seen.push_back("impression"); };
    v->onAdPaid += [this](const AdValue&) { seen.push_back("paid"); };
    v->onAdClicked += [this] { seen.push_back("clicked"); };
    return v;
  }
  // Keeps the order of the board's list, so a comparison checks which banners are up as well as
  // their order.
  std::vector<std::string> onScreenUnits() {
    std::vector<std::string> out;
    for (const OnScreenBanner& b : ads().banners().onScreen()) out.push_back(b.unitId);
    return out;
  }
  Lines seen;
};

TEST_F(BannerViewTest, ALoadAnswersAtTheNextFrameByTheUnitsRule) {
  struct Case {
    const char* unit;
    Lines events;
  };
  const Case cases[] = {
      {"unit/fills", {"loaded"}},
      {"unit/empty", {"failed 3"}},
      {"", {"failed 1"}},  // no unit id: an invalid request
  };
  for (const Case& c : cases) {
    // A new engine per row keeps the count of load requests at one and drops the previous row's
    // rules. The recorded events belong to the fixture, not the engine, and need their own
    // clearing.
    freshEngine();
    seen.clear();
    // This unit answers without delay that it has no ad. "unit/fills" gets no rule and still
    // loads, so a unit without a rule is filled.
    ads().sandbox().units["unit/empty"] = FillRule{false, 0};
    auto v = view(c.unit);
    v->loadAd(AdRequest{});
    EXPECT_TRUE(seen.empty()) << "answered inside the call";
    EXPECT_TRUE(v->isLoading());
    frames(1);
    EXPECT_EQ(seen, c.events) << c.unit;
    EXPECT_FALSE(v->isLoading());
    EXPECT_EQ(v->isLoaded(), c.events.front() == "loaded");
    // The request is counted even in the row whose empty unit id makes it fail.
    ASSERT_EQ(ads().loadRequests().size(), 1u);
    EXPECT_EQ(ads().loadRequests()[0].format, AdFormat::Banner);
  }
}

TEST_F(BannerViewTest, ADelayedUnitAnswersAfterItsSeconds) {
  ads().sandbox().units["unit/slow"] = FillRule{true, 1.0};
  auto v = view("unit/slow");
  v->loadAd(AdRequest{});
  // One second is 60 frames of 1/60 s: nothing may arrive in the first 59, and the 60th brings the
  // answer.
  frames(59);
  EXPECT_TRUE(seen.empty());
  frames(1);
  EXPECT_EQ(seen, Lines{"loaded"});
}

TEST_F(BannerViewTest, AViewIsOnScreenOnlyWhileShownAndLoaded) {
  auto v = view();
  v->show();
  EXPECT_TRUE(onScreenUnits().empty()) << "shown before it loaded";
  // The earlier show() is remembered, so the load alone puts the banner up.
  v->loadAd(AdRequest{});
  frames(1);
  EXPECT_EQ(onScreenUnits(), Lines{"unit/banner"});
  v->hide();
  EXPECT_TRUE(onScreenUnits().empty());
  EXPECT_TRUE(v->isLoaded()) << "hiding keeps the ad";
  v->show();
  EXPECT_EQ(onScreenUnits(), Lines{"unit/banner"});
  // Gives a second impression from the repeated show() the frame it would need to arrive.
  frames(1);
  EXPECT_EQ(seen, (Lines{"loaded", "impression", "paid"})) << "one impression per loaded ad, not per show";
}

TEST_F(BannerViewTest, ALoadedViewStaysHiddenUntilShown) {
  auto v = view();
  v->loadAd(AdRequest{});
  // The first frame delivers the answer; the second would reveal an impression raised for a hidden
  // banner.
  frames(2);
  EXPECT_TRUE(onScreenUnits().empty());
  EXPECT_EQ(seen, Lines{"loaded"});
  EXPECT_EQ(v->describe(), "unit/banner 320x50 bottom, loaded, hidden");
}

TEST_F(BannerViewTest, TheBoardListsSizeAndPlaceAndFollowsAMove) {
  auto a = view("unit/a", kBannerAdSize, AdPosition::Top);
  auto b = view("unit/b", kMediumRectangleAdSize, AdPosition::BottomLeft);
  for (auto& v : {a, b}) {
    v->loadAd(AdRequest{});
    v->show();
  }
  frames(1);
  auto shown = ads().banners().onScreen();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].unitId, "unit/a");
  EXPECT_EQ(shown[0].size, (AdSize{320, 50}));
  EXPECT_EQ(shown[0].position, AdPosition::Top);
  EXPECT_EQ(shown[1].size, (AdSize{300, 250}));
  EXPECT_EQ(shown[1].position, AdPosition::BottomLeft);
  // The move shows in the list without a frame or a new load.
  a->setPosition(AdPosition::TopRight);
  EXPECT_EQ(ads().banners().onScreen()[0].position, AdPosition::TopRight);
}

TEST_F(BannerViewTest, ADestroyedViewNeverReportsTheAnswerOnItsWayAndIgnoresLaterCalls) {
  auto v = view();
  v->loadAd(AdRequest{});
  v->show();
  // The load's answer is due at the next frame, so destroy() comes while it is still on its way.
  v->destroy();
  frames(2);
  EXPECT_TRUE(seen.empty());
  v->loadAd(AdRequest{});
  v->show();
  frames(2);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(onScreenUnits().empty());
  // The one request is the load made before destroy(); the load after it adds none. The view also
  // stops counting as live although the test still holds it.
  EXPECT_EQ(ads().loadRequests().size(), 1u) << "a destroyed view asks for nothing";
  EXPECT_EQ(ads().banners().live(), 0u);
}

TEST_F(BannerViewTest, AViewTheGameLetGoOfLeavesTheScreenAndItsAnswerIsDropped) {
  auto v = view();
  v->loadAd(AdRequest{});
  v->show();
  frames(1);
  v->loadAd(AdRequest{});
  // This was the only owner. The second load is still unanswered, so its answer must find the view
  // gone; the recorded events all come from the first load.
  v.reset();
  frames(1);
  EXPECT_TRUE(onScreenUnits().empty());
  EXPECT_EQ(seen, (Lines{"loaded", "impression", "paid"}));
}

TEST_F(BannerViewTest, OnlyTheLatestLoadsAnswerCountsAndAFailedReloadKeepsTheAd) {
  auto v = view("unit/flaky");
  v->loadAd(AdRequest{});
  v->show();
  frames(1);
  // Changing the rule after the first answer makes the reloads fail while an ad is already up.
  ads().sandbox().units["unit/flaky"] = FillRule{false, 0};
  v->loadAd(AdRequest{});
  // This load replaces the one before it, whose answer is dropped, so the next frame reports
  // "failed 3" once and not twice.
  v->loadAd(AdRequest{});
  frames(1);
  EXPECT_EQ(seen, (Lines{"loaded", "impression", "paid", "failed 3"})) << "two loads, one answer";
  EXPECT_EQ(onScreenUnits(), Lines{"unit/flaky"});
}

TEST_F(BannerViewTest, AHandlerMayDestroyItsOwnView) {
  std::shared_ptr<BannerView> v = view();
  // Added after the fixture's own recorder, so "loaded" is noted before the view goes. The handler
  // gives up the last reference while the view is still raising this very event, which therefore
  // has to survive losing its owner.
  v->onBannerAdLoaded += [&v] {
    v->destroy();
    v.reset();
  };
  v->loadAd(AdRequest{});
  frames(2);
  EXPECT_EQ(seen, Lines{"loaded"});
  EXPECT_EQ(v, nullptr);
}

TEST_F(BannerViewTest, OnlyABannerOnScreenCanBeTapped) {
  auto v = view();
  v->loadAd(AdRequest{});
  frames(1);
  // A non-empty text is a refusal: the banner is loaded but not shown. After show() the same tap
  // is accepted without waiting for a frame.
  EXPECT_NE(ads().banners().click(v->id()), "");
  v->show();
  EXPECT_EQ(ads().banners().click(v->id()), "");
  frames(1);
  // Only the last event is compared, because the banner's impression and paid events come before
  // the click.
  EXPECT_EQ(seen.back(), "clicked");
}

TEST_F(BannerViewTest, EachPlaceTouchesItsEdgesOnTheScreen) {
  struct Case {
    AdPosition position;
    BannerRect rect;
  };
  // On a 1280x720 screen the right edge puts x at 1280 - 300 = 980 and the bottom edge puts y at
  // 720 - 250 = 470. Centring halves these: x = 490, y = 235.
  const AdSize size{300, 250};
  const Case cases[] = {
      {AdPosition::Top, {490, 0, 300, 250}},      {AdPosition::Bottom, {490, 470, 300, 250}},
      {AdPosition::TopLeft, {0, 0, 300, 250}},    {AdPosition::TopRight, {980, 0, 300, 250}},
      {AdPosition::BottomLeft, {0, 470, 300, 250}}, {AdPosition::BottomRight, {980, 470, 300, 250}},
      {AdPosition::Center, {490, 235, 300, 250}},
  };
  for (const Case& c : cases) EXPECT_EQ(placeBanner(size, c.position, 1280, 720), c.rect) << adPositionName(c.position);
}

TEST_F(BannerViewTest, AFieldHoldingAViewReadsAsNoneOrItsDescription) {
  using Traits = FieldTraits<std::shared_ptr<BannerView>>;
  std::shared_ptr<BannerView> held;
  EXPECT_TRUE(Traits::toValue(held).isNone());
  held = view("unit/x", kMediumRectangleAdSize, AdPosition::BottomLeft);
  held->loadAd(AdRequest{});
  EXPECT_EQ(Traits::toValue(held).text(), "unit/x 300x250 bottom left, loading");
  held->show();
  frames(1);
  EXPECT_EQ(Traits::toValue(held).text(), "unit/x 300x250 bottom left, on screen");
  // A text cannot be turned into a view, so it is refused with a message. The none value is
  // accepted and empties the field.
  EXPECT_NE(Traits::fromValue(Value(std::string("x")), held), "");
  EXPECT_EQ(Traits::fromValue(Value(), held), "");
  EXPECT_EQ(held, nullptr);
}

}  // namespace
}  // namespace hd::test
