// No banner covers a control the player needs. In the 1920x1080 reference layout, with the
// sandbox's banners placed as the desktop draws them: every control of the gameplay HUD (and of
// the dance panel) and of the menu (garage included) stands clear of the standard banner at the
// bottom centre; the level's controls, the garage's Buy and Select and the controls of the menu
// panels that bring up the custom banner stand clear of its bottom-left rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.hpp"
#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/ui/overlay_layout.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "game/game_setup.hpp"
#include "tests/game/game_engine.hpp"

namespace {

const hd::Vec2 kReference{1920, 1080};

bool isControl(const hd::GameObject& o) {
  return o.getComponent<hd::Button>() || o.getComponent<hd::Slider>() || o.getComponent<hd::InputField>() ||
         o.getComponent<hd::PointerHandler>();
}

// Every control under `root`, shown or not.
void controlsUnder(hd::GameObject& root, std::vector<hd::GameObject*>& out) {
  if (isControl(root)) out.push_back(&root);
  for (std::size_t i = 0; i < root.childCount(); ++i) controlsUnder(*root.child(i), out);
}

bool overlaps(const hd::Rect& a, const hd::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string describe(const hd::Rect& r) {
  return "[" + std::to_string(int(r.x)) + ".." + std::to_string(int(r.xMax())) + "] x [" + std::to_string(int(r.y)) +
         ".." + std::to_string(int(r.yMax())) + "]";
}

class BannerClearance : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = game::test::freshGameEngine(game::test::Services::BootLeftovers);
  }
  void TearDown() override {
    engine_.reset();
    hd::resetProcessState();
  }
  // Loads `scene`, brings up both banners and reads where the desktop places them.
  void loadWithBanners(const char* scene) {
    ASSERT_EQ(engine_->scenes().loadNow(scene), "");
    for (int i = 0; i < 10 && !(AdsManager::instance && AdsManager::instance->adsLoaded); ++i) engine_->frame(1.0 / 60);
    ASSERT_TRUE(AdsManager::instance && AdsManager::instance->adsLoaded);
    AdsManager::instance->_ShowBannerAd("");
    AdsManager::instance->_ShowCustomBanner();
    for (int i = 0; i < 5; ++i) engine_->frame(1.0 / 60);
    const hd::platform::OverlayLayout layout = hd::platform::layoutOverlays(engine_->service<hd::AdsService>(), kReference, 1.0f);
    ASSERT_EQ(layout.pixelsPerUnit, 1.0f);
    for (const hd::platform::BannerBox& b : layout.banners) (b.pixels.w == 600 ? custom_ : standard_) = b.pixels;
    ASSERT_EQ(custom_, (hd::Rect{0, 0, 600, 500})) << "the 300x250 custom banner at the bottom left";
    ASSERT_EQ(standard_, (hd::Rect{640, 0, 640, 100})) << "the 320x50 standard banner at the bottom centre";
  }
  hd::GameObject& object(const char* name) {
    hd::GameObject* o = engine_->findByName(name, true);
    EXPECT_TRUE(o) << name;
    return *o;
  }
  std::vector<hd::GameObject*> controls(const char* rootName) {
    std::vector<hd::GameObject*> out;
    controlsUnder(object(rootName), out);
    EXPECT_FALSE(out.empty()) << rootName;
    return out;
  }
  // The controls that `banner` covers, one line each.
  std::string covered(const std::vector<hd::GameObject*>& controls, const hd::Rect& banner) {
    std::string out;
    for (hd::GameObject* c : controls) {
      auto* rt = c->getComponent<hd::RectTransform>();
      if (!rt) continue;
      for (hd::GameObject* p = c; p; p = p->parent()) {
        const auto* canvas = p->getComponent<hd::Canvas>();
        EXPECT_TRUE(!canvas || canvas->referenceResolution == kReference) << p->path();
      }
      const hd::Rect r = rt->rectOnScreen(hd::Rect{0, 0, kReference.x, kReference.y});
      if (overlaps(r, banner)) out += c->path() + " at " + describe(r) + "\n";
    }
    return out;
  }

  std::unique_ptr<hd::Engine> engine_;
  hd::Rect custom_, standard_;
};

TEST_F(BannerClearance, TheHudsControlsStandClearOfBothBanners) {
  loadWithBanners("Gameplay");
  std::vector<hd::GameObject*> hud = controls("HUD");
  for (hd::GameObject* dance : controls("DancePanel")) hud.push_back(dance);  // a level's own canvas
  for (const char* name : {"PlayerControl", "SteerLeft", "SteerRight", "SteeringWheel", "Accelerate", "Brake",
                           "ActionPerformButton", "BurshButton", "PauseButton"})
    EXPECT_NE(std::find(hud.begin(), hud.end(), &object(name)), hud.end()) << name << " is one of the controls";
  EXPECT_EQ(covered(hud, standard_), "");
  EXPECT_EQ(covered(hud, custom_), "");
}

TEST_F(BannerClearance, TheMenusControlsStandClearOfTheBannersUpWithThem) {
  loadWithBanners("MainMenu");
  EXPECT_EQ(covered(controls("MenuCanvas"), standard_), "");
  EXPECT_EQ(covered(controls("Garage"), standard_), "");
  EXPECT_EQ(covered({&object("BuyButton"), &object("SelectButton")}, custom_), "");
  EXPECT_EQ(covered(controls("Mode_Selection"), custom_), "");
  EXPECT_EQ(covered(controls("SettingPenal"), custom_), "");
}

}  // namespace
