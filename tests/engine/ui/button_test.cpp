/*
 * Checks when a button accepts clicks and presses and which events it fires, by calling its input
 * methods directly. Listeners added in the fixture append to one shared list, so tests compare
 * both the events and their order. A press is state that lasts from an accepted pointerDown()
 * until a release or until the button is hidden.
 */
#include "engine/ui/button.hpp"

#include "engine/ui/slider.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

class ButtonTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    parent = e().createObject("Menu");
    button = add<Button>("Play", parent);
    button->onClick.addListener([this] { events.push_back("click"); });
    button->onPointerDown.addListener([this] { events.push_back("down"); });
    button->onPointerUp.addListener([this] { events.push_back("up"); });
  }
  GameObject* parent = nullptr;
  Button* button = nullptr;
  std::vector<std::string> events;
};

TEST_F(ButtonTest, OnlyAnInteractableActiveEnabledButtonTakesInput) {
  struct Case {
    bool interactable, enabled, selfActive, parentActive, accepts;
  };
  // One case with everything on, then each of the four conditions switched off alone, so a refusal
  // can have only one cause.
  const Case cases[] = {
      {true, true, true, true, true},    {false, true, true, true, false},
      {true, false, true, true, false},  {true, true, false, true, false},
      {true, true, true, false, false},
  };
  for (const Case& c : cases) {
    // The same button serves all cases, so each one sets all four conditions and clears the events
    // left by the last.
    button->interactable = c.interactable;
    button->setEnabled(c.enabled);
    button->gameObject()->setActive(c.selfActive);
    parent->setActive(c.parentActive);
    events.clear();
    const bool clicked = button->click();
    const bool downed = button->pointerDown();
    // When the press was refused there is nothing to release, so no "up" is expected either.
    button->pointerUp();
    const std::vector<std::string> expected =
        c.accepts ? std::vector<std::string>{"click", "down", "up"} : std::vector<std::string>{};
    EXPECT_EQ(clicked, c.accepts);
    EXPECT_EQ(downed, c.accepts);
    EXPECT_EQ(events, expected) << c.interactable << c.enabled << c.selfActive << c.parentActive;
    EXPECT_FALSE(button->pressed());
  }
}

// Only starting a press asks for interactable. If the release asked too, a button turned off in
// mid-press would stay pressed.
TEST_F(ButtonTest, ReleaseEndsAPressEvenAfterInteractableTurnsOff) {
  ASSERT_TRUE(button->pointerDown());
  EXPECT_TRUE(button->pressed());
  button->interactable = false;
  EXPECT_TRUE(button->pointerUp());
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonTest, ReleaseWithoutPressFiresNothing) {
  EXPECT_FALSE(button->pointerUp());
  ASSERT_TRUE(button->pointerDown());
  EXPECT_TRUE(button->pointerUp());
  EXPECT_FALSE(button->pointerUp()) << "a second release has no press to end";
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonTest, HidingAPressedButtonDropsThePressSilently) {
  ASSERT_TRUE(button->pointerDown());
  parent->setActive(false);
  EXPECT_FALSE(button->pressed());
  // Shown again before the release, so that pointerUp() returns false because the press is gone
  // and not because the button is hidden.
  parent->setActive(true);
  EXPECT_FALSE(button->pointerUp());
  EXPECT_EQ(events, (std::vector<std::string>{"down"}));
}

TEST_F(ButtonTest, SceneBindingsRunBeforeCodeListeners) {
  auto* slider = add<Slider>("Volume");
  slider->onValueChanged.addListener([this] { events.push_back("slider"); });
  // A binding lists the target object, component name, method name and argument. The empty string
  // returned by set() means it was accepted.
  ASSERT_EQ(set(*button, "onClick", Value(ValueList{Value(ValueList{slider->gameObject(), "Slider", "setValue", 0.25})})), "");
  EXPECT_EQ(call(*button, "click").describe(), Value(true).describe());
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  // The binding's setValue() fires the slider's own event at once, so "slider" ahead of "click"
  // proves that the binding ran first.
  EXPECT_EQ(events, (std::vector<std::string>{"slider", "click"}));
  EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace hd::test
