// The pointer router: presses and clicks, drags of sliders and held widgets, fingers as
// touches, focus of input fields, and the sandbox ads that lie over the game.
#include "engine/platform/input/pointer_router.hpp"

#include <memory>
#include <optional>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/input/input_state.hpp"
#include "engine/platform/ui/overlay_layout.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/slider.hpp"
#include "tests/engine/platform/ui_fixture.hpp"

namespace hd::test {
namespace {

// A held widget that writes down what it was told.
class Recorder : public PointerHandler {
 public:
  std::vector<std::string> calls;
  void pointerDown(int id, Vec2 p) override { calls.push_back(fmt(id, "down", p)); }
  void pointerDrag(int id, Vec2 p) override { calls.push_back(fmt(id, "drag", p)); }
  // A release carries no position, so its record is only the id and "up".
  void pointerUp(int id) override { calls.push_back(std::to_string(id) + " up"); }

 private:
  static std::string fmt(int id, const char* what, Vec2 p) {
    // The casts drop the fraction, so records compare whole pixels only.
    return std::to_string(id) + " " + what + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
  }
};

class PointerRouterTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    hud = canvas("Hud");
    // The position is the centre, so the button spans x 400 to 600 and y 450 to 550. The tests
    // press at (450,480) inside it and use (900,900) as a point well outside.
    GameObject* play = widget("Play", hud, {500, 500}, {200, 100});
    play->addComponent<Image>();
    button = play->addComponent<Button>();
    // The three listeners write to one list, so a test checks the order of the events as well as
    // their number.
    button->onClick.addListener([this] { events.push_back("click"); });
    button->onPointerDown.addListener([this] { events.push_back("down"); });
    button->onPointerUp.addListener([this] { events.push_back("up"); });
  }
  void down(int id, Vec2 p) { router.down(e(), id, p, space); }
  void up(int id, Vec2 p) { router.up(e(), id, p, space); }

  GameObject* hud = nullptr;
  Button* button = nullptr;
  std::vector<std::string> events;
  platform::PointerRouter router;
};

TEST_F(PointerRouterTest, AButtonClicksWhenThePressEndsOverIt) {
  down(0, {450, 480});
  EXPECT_TRUE(button->pressed());
  // The release is at another point than the press but still over the button, which is all a click
  // needs. The button reports "up" before "click".
  up(0, {560, 520});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerRouterTest, APressThatLeavesTheButtonEndsWithoutAClick) {
  down(0, {450, 480});
  // The button still hears its "up" after the pointer has left, so code that holds something while
  // pressed gets to let go.
  router.move(0, {900, 900});
  up(0, {900, 900});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerRouterTest, AButtonDestroyedWhileHeldIsLetGo) {
  down(0, {450, 480});
  e().destroy(button->gameObject());
  // The frame between destroy and release leaves the router with a held pointer whose button is
  // gone. The release must then reach no listener, hence the lone "down".
  frames(1);
  up(0, {450, 480});
  EXPECT_EQ(events, (std::vector<std::string>{"down"}));
}

TEST_F(PointerRouterTest, ASliderFollowsTheHeldPointer) {
  GameObject* o = widget("Music", hud, {1000, 200}, {400, 40});
  // The slider is 400 wide around x 1000, so it runs from 800 to 1200. A press at 900 gives (900 -
  // 800) / 400 * 10 = 2.5.
  auto* slider = o->addComponent<Slider>();
  slider->maxValue = 10;
  down(0, {900, 200});  // a quarter of the way along
  EXPECT_NEAR(slider->value(), 2.5f, 1e-4);
  router.move(0, {1300, 210});  // past the end: held at the maximum
  EXPECT_NEAR(slider->value(), 10.0f, 1e-4);
  up(0, {1300, 210});
  // While held, x 800 would mean the low end, so a value still at 10 proves that the release ended
  // the drag.
  router.move(0, {800, 200});
  EXPECT_NEAR(slider->value(), 10.0f, 1e-4) << "a released slider stays";
}

TEST_F(PointerRouterTest, AHeldWidgetHearsDownDragAndUpInWindowPixels) {
  GameObject* stick = widget("PlayerControl", hud, {160, 160}, {260, 260});
  stick->addComponent<Image>();
  auto* rec = stick->addComponent<Recorder>();
  down(2, {150, 170});
  router.move(2, {190, 200});
  router.move(7, {190, 200});  // another finger that is not down here
  up(2, {190, 200});
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"2 down 150,170", "2 drag 190,200", "2 up"}));
}

TEST_F(PointerRouterTest, APedalThatIsAlsoAButtonFollowsTheFinger) {
  GameObject* pedal = widget("Accelerate", hud, {1800, 120}, {140, 140});
  pedal->addComponent<Image>();
  auto* pedalButton = pedal->addComponent<Button>();
  auto* rec = pedal->addComponent<Recorder>();
  down(1, {1800, 120});
  up(1, {1800, 120});
  // The recorder and the button share one object. The recorder must get both calls, and the button
  // must not be left pressed afterwards.
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"1 down 1800,120", "1 up"}));
  EXPECT_FALSE(pedalButton->pressed());
}

TEST_F(PointerRouterTest, AHeldWidgetSwitchedOffMeanwhileGetsNoRelease) {
  GameObject* stick = widget("PlayerControl", hud, {160, 160}, {260, 260});
  auto* rec = stick->addComponent<Recorder>();
  down(0, {160, 160});
  // Switching the object off between press and release cuts off both the drag and the up. A held
  // widget therefore can't count on one pointerUp for each pointerDown and has to reset itself
  // when it is switched off.
  stick->setActive(false);
  router.move(0, {170, 170});
  up(0, {170, 170});
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"0 down 160,160"}));
}

TEST_F(PointerRouterTest, HeldPointersAreTouchesWithTheirMovementSinceTheLastFrame) {
  down(0, {100, 100});
  down(1, {1500, 900});
  router.move(0, {130, 90});
  InputState input;
  router.publishTouches(input);
  ASSERT_EQ(input.touches.size(), 2u);
  EXPECT_EQ(input.touches[0].id, 0);
  EXPECT_EQ(input.touches[0].position, Vec2(130, 90));
  // The movement is the last position less the first: (130 - 100, 90 - 100) = (30, -10). Pointer 1
  // has not moved since its press, so its touch is there but reports no movement.
  EXPECT_EQ(input.touches[0].deltaPosition, Vec2(30, -10));
  EXPECT_FALSE(input.touches[1].moved());
  // Publishing also sets the point from which the next movement is measured. A second call without
  // a move in between reports none, so it belongs once in a frame.
  router.publishTouches(input);
  EXPECT_FALSE(input.touches[0].moved()) << "no movement since the last frame";
  up(0, {130, 90});
  // A released pointer drops out of the next published list, and the finger still down keeps its
  // id though it moves to index 0.
  router.publishTouches(input);
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].id, 1);
}

TEST_F(PointerRouterTest, ATapFocusesAnInputFieldAndATapElsewhereEndsTheEdit) {
  GameObject* o = widget("InputFieldName", hud, {960, 900}, {700, 80});
  o->addComponent<Image>();
  auto* field = o->addComponent<InputField>();
  std::vector<std::string> ended;
  field->onEndEdit.addListener([&](const Value& v) { ended.push_back(v.text()); });
  down(0, {960, 900});
  up(0, {960, 900});
  ASSERT_EQ(router.focusedField(), field);
  field->typeText("Ann");
  // The press alone ends the edit, with no release needed. It lands on the Play button, outside
  // the field's span of x 610 to 1310 and y 860 to 940.
  down(0, {500, 500});
  EXPECT_EQ(router.focusedField(), nullptr);
  EXPECT_EQ(ended, (std::vector<std::string>{"Ann"}));
}

class PointerOverAdsTest : public PointerRouterTest {
 protected:
  // Brings a rewarded ad onto the screen and hands it back, or null if it did not load. The load
  // answers through a callback that fills the local pointer, so a frame has to run before the
  // pointer is read, and another runs after show.
  std::shared_ptr<RewardedAd> showRewarded() {
    // With automatic closing off, the ad stays up until a test taps its close control.
    e().service<hd::AdsService>().sandbox().autoClose = false;
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::load("unit/rewarded", AdRequest{}, [&](std::shared_ptr<RewardedAd> a, std::optional<AdError>) { ad = a; });
    frames(1);
    EXPECT_TRUE(ad);
    if (ad) ad->show([this](const Reward&) { events.push_back("reward"); });
    frames(1);
    return ad;
  }
  // The layout is worked out anew on each call from the ads as they are now, so a test asks for it
  // after showing an ad and before closing it.
  platform::OverlayLayout overlays() { return platform::layoutOverlays(e().service<hd::AdsService>(), space.window, 1.0f); }
};

TEST_F(PointerOverAdsTest, AFullScreenAdTakesEveryTapUntilItsCloseControlIsTapped) {
  auto ad = showRewarded();
  ASSERT_TRUE(overlays().fullScreen);
  down(0, {500, 500});
  up(0, {500, 500});
  EXPECT_TRUE(events.empty()) << "the button under the ad is out of reach";
  EXPECT_TRUE(e().service<hd::AdsService>().screen().showing());
  // The point is taken before the tap, while there is still a full-screen ad to ask for it.
  const Vec2 close = overlays().fullScreen->close.center();
  down(0, close);
  up(0, close);
  EXPECT_FALSE(e().service<hd::AdsService>().screen().showing());
  frames(1);
  // The same tap that the ad swallowed before now reaches the button, so closing the ad gives the
  // game its input back.
  down(0, {500, 500});
  up(0, {500, 500});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerOverAdsTest, ATapOnTheAdsOwnButtonIsTheAdsClick) {
  auto ad = showRewarded();
  int clicks = 0;
  ad->onAdClicked += [&] { ++clicks; };
  const Vec2 body = overlays().fullScreen->learnMore.center();
  down(0, body);
  up(0, body);
  frames(1);
  EXPECT_EQ(clicks, 1);
  // A click on the ad is counted but does not close it.
  EXPECT_TRUE(e().service<hd::AdsService>().screen().showing());
}

TEST_F(PointerOverAdsTest, ABannerOnScreenTakesTheTapsOnItsRect) {
  auto view = BannerView::create("unit/banner", kBannerAdSize, AdPosition::Bottom);
  int clicks = 0;
  view->onAdClicked += [&] { ++clicks; };
  view->loadAd(AdRequest{});
  frames(1);
  view->show();
  const auto layout = overlays();
  ASSERT_EQ(layout.banners.size(), 1u);
  // At 2 units a dp, 320x50 becomes 640x100. A left edge of 640 centres that in a width of 1920,
  // and y 0 is the bottom because y grows upwards.
  EXPECT_EQ(layout.banners[0].pixels, (Rect{640, 0, 640, 100})) << "320x50 dp at the bottom, 2 units a dp";
  down(0, layout.banners[0].pixels.center());
  up(0, layout.banners[0].pixels.center());
  frames(1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace hd::test
