// The on-screen stick: a held finger sets the walking controls from its offset, clamped to the
// pad's radius; letting go (or hiding the pad) centres it; untouched, it writes nothing.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/input/walking_stick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

class WalkingStickTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* pad = e().createObject("Pad");
    auto* rt = pad->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vec2(0, 0);
    rt->anchoredPosition = Vec2(200, 200);  // centre at (200, 200) on screen
    rt->sizeDelta = Vec2(260, 260);
    knob = e().createObject("Knob", pad)->addComponent<RectTransform>();
    stick = pad->addComponent<WalkingStick>();
    stick->stick = knob->gameObject();
    stick->radius = 100;
  }
  WalkingStick* stick = nullptr;
  RectTransform* knob = nullptr;
};

TEST_F(WalkingStickTest, AHeldFingerWalksByItsOffsetAndTheKnobFollows) {
  stick->pointerDown(0, Vec2(250, 200));
  EXPECT_EQ(e().input().walk, Vec2(0.5f, 0));
  stick->pointerDrag(0, Vec2(200, 400));  // beyond the rim: full ahead
  EXPECT_EQ(e().input().walk, Vec2(0, 1));
  EXPECT_EQ(knob->anchoredPosition, Vec2(0, 100));
  stick->pointerUp(0);
  EXPECT_EQ(e().input().walk, Vec2(0));
  EXPECT_EQ(knob->anchoredPosition, Vec2(0));
}

TEST_F(WalkingStickTest, WhereTheFrontEndDrawsItCountsInLayoutUnits) {
  stick->placeOnScreen(Rect{600, 600, 520, 520}, 2.0f);  // a window twice the layout's size
  stick->pointerDown(0, Vec2(860 + 100, 860));           // 100 pixels = 50 units right
  EXPECT_EQ(e().input().walk, Vec2(0.5f, 0));
  EXPECT_EQ(knob->anchoredPosition, Vec2(50, 0));
}

TEST_F(WalkingStickTest, ASecondFingerIsIgnored) {
  stick->pointerDown(0, Vec2(250, 200));
  stick->pointerDown(1, Vec2(150, 200));
  stick->pointerDrag(1, Vec2(100, 200));
  stick->pointerUp(1);
  EXPECT_EQ(e().input().walk, Vec2(0.5f, 0));
}

TEST_F(WalkingStickTest, HidingThePadWhileHeldLetsGo) {
  stick->pointerDown(0, Vec2(200, 250));
  stick->gameObject()->setActive(false);
  EXPECT_EQ(e().input().walk, Vec2(0));
  EXPECT_FALSE(stick->held());
}

TEST_F(WalkingStickTest, AnUntouchedStickLeavesTheControlsAlone) {
  e().input().walk = Vec2(0, 1);  // a key held on the desktop
  frames(3);
  stick->gameObject()->setActive(false);
  EXPECT_EQ(e().input().walk, Vec2(0, 1));
}

}  // namespace
}  // namespace hd::test
