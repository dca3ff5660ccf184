// The driving controls: the stored style picks buttons or the wheel; held buttons drive and
// steer, only changes are written; the wheel steers by turning and springs back.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/vehicle/driving_controls.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

// build() is left to the tests rather than called from SetUp, so that a test can store a driving
// style before the controls exist.
class DrivingControlsTest : public EngineTest {
 protected:
  void build() {
    canvas = e().createObject("DriveCanvas");
    // Kept inactive while it is put together, so the controls do not start with their groups and
    // buttons still unset. Tests switch it on when they are ready.
    canvas->setActive(false);
    controls = canvas->addComponent<DrivingControls>();
    controls->buttonsGroup = e().createObject("Buttons", canvas);
    controls->wheelGroup = e().createObject("Wheel", canvas);
    controls->accelerate = buttonUnder("Go", canvas);
    controls->brake = buttonUnder("Stop", canvas);
    controls->left = buttonUnder("Left", controls->buttonsGroup);
    controls->right = buttonUnder("Right", controls->buttonsGroup);
    GameObject* w = controls->wheelGroup;
    auto* rt = w->addComponent<RectTransform>();
    // Anchored to the lower-left corner, so the position is in screen coordinates and the pointer
    // positions in the wheel test can be read around the centre (300, 300).
    rt->anchorMin = rt->anchorMax = Vec2(0, 0);
    rt->anchoredPosition = Vec2(300, 300);
    wheel = w->addComponent<SteeringWheel>();
  }
  GameObject* buttonUnder(const char* name, GameObject* parent) {
    GameObject* o = e().createObject(name, parent);
    o->addComponent<Button>();
    return o;
  }
  Button& button(GameObject* o) { return *o->getComponent<Button>(); }

  GameObject* canvas = nullptr;
  DrivingControls* controls = nullptr;
  SteeringWheel* wheel = nullptr;
};

TEST_F(DrivingControlsTest, TheStoredStyleShowsItsGroup) {
  for (int style : {0, 1}) {
    // Starts each style with a fresh engine. The extra TearDown and SetUp keep the pairs balanced
    // with the ones the test framework runs around the test, and build() then replaces the old
    // object pointers.
    TearDown();
    SetUp();
    e().settings().setInt(kDrivingStyleKey, style);
    build();
    canvas->setActive(true);
    EXPECT_EQ(controls->buttonsGroup->activeSelf(), style == 0);
    EXPECT_EQ(controls->wheelGroup->activeSelf(), style == 1);
  }
}

TEST_F(DrivingControlsTest, HeldButtonsDriveAndLettingGoStops) {
  build();
  canvas->setActive(true);
  frames(1);
  button(controls->accelerate).pointerDown();
  button(controls->right).pointerDown();
  // Held buttons reach the input during a frame, so one must pass before the result is checked.
  frames(1);
  EXPECT_EQ(e().input().throttle, 1.0f);
  EXPECT_EQ(e().input().steer, 1.0f);
  button(controls->accelerate).pointerUp();
  button(controls->brake).pointerDown();
  button(controls->right).pointerUp();
  frames(1);
  EXPECT_EQ(e().input().throttle, -1.0f);
  EXPECT_EQ(e().input().steer, 0.0f);
  canvas->setActive(false);
  // No frame runs in between: switching the canvas off lets go of the brake at once, so the car is
  // not left with a stuck throttle.
  EXPECT_EQ(e().input().throttle, 0.0f);
}

TEST_F(DrivingControlsTest, UntouchedButtonsLeaveTheControlsAlone) {
  build();
  canvas->setActive(true);
  e().input().throttle = 0.7f;  // keys or a script
  e().input().steer = -0.3f;
  // Writing zero for buttons that are not held would wipe out these values within the three
  // frames.
  frames(3);
  EXPECT_EQ(e().input().throttle, 0.7f);
  EXPECT_EQ(e().input().steer, -0.3f);
}

TEST_F(DrivingControlsTest, TurningTheWheelSteersAndItSpringsBack) {
  e().settings().setInt(kDrivingStyleKey, 1);
  build();
  canvas->setActive(true);
  wheel->pointerDown(0, Vec2(300, 400));  // at twelve o'clock
  // A quarter turn is 90 degrees, which is full lock, so steer is 90 / 90 = 1. The drag sets it
  // directly, without waiting for a frame.
  wheel->pointerDrag(0, Vec2(400, 300));  // to three o'clock: a quarter turn right
  EXPECT_NEAR(e().input().steer, 1.0f, 1e-4f);
  // Another quarter turn would make 180 degrees, but the angle is held at 90.
  wheel->pointerDrag(0, Vec2(300, 200));  // past full lock
  EXPECT_NEAR(wheel->angle(), 90.0f, 1e-4f);
  wheel->pointerUp(0);
  frames(10);  // 360 degrees a second: a sixth of a second takes 60 degrees off
  // 90 - 60 leaves 30 degrees, a third of full lock.
  EXPECT_NEAR(e().input().steer, 30.0f / 90.0f, 0.02f);
  frames(20);
  // Twenty more frames could take off 120 degrees with just 30 left, so the wheel must stop
  // exactly at the centre and not swing past it.
  EXPECT_EQ(e().input().steer, 0.0f);
}

TEST_F(DrivingControlsTest, TheMenuChoiceIsStoredForTheKit) {
  GameObject* menu = e().createObject("Menu");
  auto* choice = menu->addComponent<DrivingControlChoice>();
  choice->UseSteeringWheel();
  // The fallback is the opposite of the expected value here and below, so a choice that was not
  // stored would fail the check.
  EXPECT_EQ(e().settings().getInt(kDrivingStyleKey, 0), 1);
  choice->UseButtons();
  EXPECT_EQ(e().settings().getInt(kDrivingStyleKey, 1), 0);
}

}  // namespace
}  // namespace hd::test
