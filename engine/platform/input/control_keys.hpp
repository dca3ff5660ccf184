#pragma once
// The keyboard and game controller as the game's controls. Held direction keys and the left
// stick walk while the walking controls ("PlayerControl") are on screen, and drive while the
// driving controls ("DriveCanvas") are; letting go writes zero once, so the on-screen widgets'
// own writes are left alone otherwise. The action key presses the action button that is
// shown (held for hold-to-fill buttons), back clicks the topmost shown back or close button,
// and pause toggles the pause panel.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace hd {
class Button;
class Engine;
class GameObject;
}  // namespace hd

namespace hd::platform {

struct UiNode;

// What the keys and a controller hold this frame.
struct HeldControls {
  Vec2 direction{0.0f};  // x right, y forward (up / W), each -1..1
  float throttle = 0.0f; // the right trigger and the stick pulled back
  bool brake = false;
};

class ControlMapper {
 public:
  void apply(Engine& engine, const HeldControls& held);

 private:
  bool wroteWalk_ = false;
  bool wroteDrive_ = false;
};

// The object of that name that is active in the hierarchy, or nullptr.
GameObject* shownObject(Engine& engine, const std::string& name);

// The shown, interactable action button the action key presses (the HUD's action button, the
// brush, bake and talk buttons, the task panel's OK), or nullptr.
Button* actionButton(Engine& engine);
// The topmost shown back, close or dismiss button among the widgets; failing one, the HUD's
// pause button or the menu's exit button (as a phone's back key does).
Button* backButton(const std::vector<UiNode>& nodes);
// The pause panel's resume button while it is shown, else the HUD's pause button unless the
// level's start panel lies over it.
Button* pauseToggleButton(Engine& engine);

// A button held from a key: pressed on the way down, released and clicked on the way up.
class KeyHeldButton {
 public:
  void press(Button* button);
  void release();
  bool held() const { return handle_.generation != 0; }

 private:
  ComponentHandle handle_;
};

}  // namespace hd::platform
