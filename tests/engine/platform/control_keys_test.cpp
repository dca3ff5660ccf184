// Keys and game controllers as the game's controls: walking and driving only while their
// on-screen controls show, the action button held from a key, and the back key's choice.
#include "engine/platform/input/control_keys.hpp"

#include "engine/input/input_state.hpp"
#include "engine/platform/ui/canvas_layout.hpp"
#include "engine/ui/button.hpp"
#include "tests/engine/platform/ui_fixture.hpp"

namespace hd::test {
namespace {

using platform::HeldControls;

// Starts with the walking controls shown and the driving controls hidden. Both are bare widgets,
// so their names and active state are what tells the mapper which controls show. The mapper lives
// as long as the test because it remembers from one apply to the next whether keys were held.
class ControlKeysTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    hud = canvas("HUD");
    walking = widget("PlayerControl", hud, {160, 160}, {260, 260});
    driving = widget("DriveCanvas", hud, {960, 540}, {1920, 1080});
    driving->setActive(false);
  }
  HeldControls held(float x, float y, float throttle = 0, bool brake = false) {
    HeldControls h;
    h.direction = {x, y};
    h.throttle = throttle;
    h.brake = brake;
    return h;
  }
  Button* button(const std::string& name, GameObject* parent, Vec2 centre = {500, 500}) {
    auto* b = widget(name, parent, centre, {100, 100})->addComponent<Button>();
    // The name is captured by value, because the listener runs after this call has returned and
    // the caller's string may be gone.
    b->onClick.addListener([this, name] { clicks.push_back(name); });
    return b;
  }
  GameObject* hud = nullptr;
  GameObject* walking = nullptr;
  GameObject* driving = nullptr;
  platform::ControlMapper mapper;
  std::vector<std::string> clicks;
};

TEST_F(ControlKeysTest, KeysWalkWhileTheWalkingControlsShowAndLetGoOnce) {
  mapper.apply(e(), held(1, 1));
  EXPECT_NEAR(glm::length(e().input().walk), 1.0f, 1e-5) << "a diagonal is no faster";
  EXPECT_GT(e().input().walk.x, 0.0f);
  mapper.apply(e(), held(0, 0));
  EXPECT_EQ(e().input().walk, Vec2(0.0f)) << "letting go stops her";
  e().input().walk = Vec2(0.3f, 0.4f);  // the on-screen stick's own write
  mapper.apply(e(), held(0, 0));
  EXPECT_EQ(e().input().walk, Vec2(0.3f, 0.4f)) << "idle keys leave the stick alone";
}

TEST_F(ControlKeysTest, KeysDoNotWalkWhenTheWalkingControlsAreHidden) {
  mapper.apply(e(), held(0, 1));
  walking->setActive(false);
  mapper.apply(e(), held(0, 1));
  EXPECT_EQ(e().input().walk, Vec2(0.0f)) << "hidden controls end the walk that was held";
  // The key is still down, but it must not start the walk again while the controls are hidden.
  mapper.apply(e(), held(0, 1));
  EXPECT_EQ(e().input().walk, Vec2(0.0f));
}

TEST_F(ControlKeysTest, KeysAndTriggersDriveWhileTheDrivingControlsShow) {
  walking->setActive(false);
  driving->setActive(true);
  struct Case {
    HeldControls in;
    float throttle, steer;
    bool brake;
  };
  // The direction's x steers, while its y and the trigger both feed the throttle. Both at full, as
  // in held(0, 1, 1), still give 1 and not 2.
  const Case cases[] = {
      {held(0, 1), 1, 0, false},       {held(0, -1), -1, 0, false},  {held(-1, 0), 0, -1, false},
      {held(1, 0, 0.5f), 0.5f, 1, false}, {held(0, 1, 1), 1, 0, false}, {held(0, 0, 0, true), 0, 0, true},
  };
  // The cases share one mapper with no release between them, so each apply has to replace what the
  // last one wrote, such as a throttle of 1 by -1.
  for (const Case& c : cases) {
    mapper.apply(e(), c.in);
    EXPECT_FLOAT_EQ(e().input().throttle, c.throttle);
    EXPECT_FLOAT_EQ(e().input().steer, c.steer);
    EXPECT_EQ(e().input().brake, c.brake);
    EXPECT_EQ(e().input().walk, Vec2(0.0f)) << "no walking from the car";
  }
  mapper.apply(e(), held(0, 0));
  EXPECT_EQ(e().input().throttle, 0.0f);
  EXPECT_FALSE(e().input().brake);
}

// A press sends pointer-down and keeps the button pressed; the release sends pointer-up and makes
// one click. This lets buttons that fill while held work from a key.
TEST_F(ControlKeysTest, TheActionKeyHoldsTheFirstShownActionButton) {
  Button* brush = button("BurshButton", hud);
  std::vector<std::string> seen;
  brush->onPointerDown.addListener([&] { seen.push_back("down"); });
  brush->onPointerUp.addListener([&] { seen.push_back("up"); });
  // Created after the brush button, so its later preference comes from what it is and not from
  // scene order.
  Button* action = button("ActionPerformButton", hud);
  action->gameObject()->setActive(false);
  ASSERT_EQ(platform::actionButton(e()), brush);
  platform::KeyHeldButton key;
  key.press(platform::actionButton(e()));
  EXPECT_TRUE(brush->pressed()) << "held for hold-to-fill buttons";
  key.release();
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"BurshButton"}));
  action->gameObject()->setActive(true);
  EXPECT_EQ(platform::actionButton(e()), action) << "the HUD's action button comes first";
  // A button that takes no input is passed over just like a hidden one, and the choice falls to
  // the next.
  action->interactable = false;
  EXPECT_EQ(platform::actionButton(e()), brush);
}

TEST_F(ControlKeysTest, BackClicksTheTopmostShownBackButtonElseThePauseButton) {
  button("PauseButton", hud, {60, 1030});
  GameObject* panel = widget("Level_SelectionPenal", hud, {960, 540}, {1920, 1080});
  button("BackButton", panel, {160, 90});
  GameObject* popup = canvas("Popup", 2);
  button("CloseButton", popup, {1750, 990});
  // The nodes are collected again at each call, so panels hidden since the last one no longer
  // count.
  auto back = [&] {
    Button* b = platform::backButton(platform::collectUiNodes(e(), space.window, 1.0f));
    return b ? b->gameObject()->name() : std::string("none");
  };
  // The popup's canvas has order 2 and draws last, which puts its button on top of those in the
  // HUD.
  EXPECT_EQ(back(), "CloseButton");
  popup->setActive(false);
  EXPECT_EQ(back(), "BackButton");
  panel->setActive(false);
  // The pause button is the fallback, chosen only once no back or close button shows.
  EXPECT_EQ(back(), "PauseButton");
}

// One key serves both ways: it picks PauseButton while the pause panel is hidden and PlayBtn
// inside the panel while it shows, although PauseButton is still active then.
TEST_F(ControlKeysTest, PauseOpensThePausePanelAndResumesFromIt) {
  button("PauseButton", hud, {60, 1030});
  GameObject* pausePanel = widget("Pause_Penal", hud, {960, 540}, {1920, 1080});
  button("PlayBtn", pausePanel);
  pausePanel->setActive(false);
  EXPECT_EQ(platform::pauseToggleButton(e())->gameObject()->name(), "PauseButton");
  pausePanel->setActive(true);
  EXPECT_EQ(platform::pauseToggleButton(e())->gameObject()->name(), "PlayBtn");
}

TEST_F(ControlKeysTest, PauseDoesNothingWhileTheLevelsStartPanelIsUp) {
  button("PauseButton", hud, {60, 1030});
  GameObject* startPanel = widget("StartPenal", hud, {960, 540}, {1920, 1080});
  // The same name as the button in the pause panel, but under another parent. Both this and
  // PauseButton show now, and neither may be picked, so the pause key cannot start the level.
  button("PlayBtn", startPanel);
  EXPECT_EQ(platform::pauseToggleButton(e()), nullptr);
  startPanel->setActive(false);
  EXPECT_EQ(platform::pauseToggleButton(e())->gameObject()->name(), "PauseButton");
}

}  // namespace
}  // namespace hd::test
