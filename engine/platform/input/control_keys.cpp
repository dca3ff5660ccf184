/*
 * Turns held controls into walking and driving input, and finds the on-screen button that a key
 * stands for. What is shown decides: the canvas on screen chooses between walking and driving, and
 * buttons are looked up by object name and must be usable at that moment. KeyHeldButton then works
 * a button as a pointer would, down on press, up and click on release.
 */
#include "engine/platform/input/control_keys.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/ui/canvas_layout.hpp"
#include "engine/ui/button.hpp"

namespace hd::platform {

namespace {

constexpr std::array<std::string_view, 7> kActionButtons{
    "ActionPerformButton", "BurshButton", "BakingButton", "TalkButton", "TalkPetShopButton", "TalkButtonDoctor",
    "NextTaskButton"};
constexpr std::array<std::string_view, 9> kBackButtons{"BackButton", "BackBtn",  "Back",      "CloseButton", "Close",
                                                       "NoButton",   "OkButton", "OkayButton", "PlayBtn"};
constexpr std::array<std::string_view, 2> kBackFallbacks{"PauseButton", "ExitButton"};

Button* usable(GameObject* o) {
  if (!o || !o->activeInHierarchy()) return nullptr;
  auto* b = o->getComponent<Button>();
  return b && b->interactable && b->isActiveAndEnabled() ? b : nullptr;
}

template <std::size_t N>
Button* topmostNamed(const std::vector<UiNode>& nodes, const std::array<std::string_view, N>& names) {
  // Runs from the last node back, so the order of the nodes decides and the order of the names
  // does not.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (std::find(names.begin(), names.end(), it->object->name()) != names.end())
      if (Button* b = usable(it->object)) return b;
  return nullptr;
}

float clampUnit(float v) { return std::clamp(v, -1.0f, 1.0f); }

}  // namespace

void ControlMapper::apply(Engine& engine, const HeldControls& held) {
  InputState& input = engine.input();
  const bool driving = shownObject(engine, "DriveCanvas") != nullptr;
  const bool walking = !driving && shownObject(engine, "PlayerControl") != nullptr;
  const bool anyDirection = held.direction.x != 0.0f || held.direction.y != 0.0f;

  if (walking && anyDirection) {
    Vec2 walk(clampUnit(held.direction.x), clampUnit(held.direction.y));
    // Keys giving (1, 1) become about (0.71, 0.71), while a stick at (0.3, 0.4) keeps its length
    // of 0.5.
    if (glm::length(walk) > 1.0f) walk = glm::normalize(walk);  // diagonals no faster than straight
    input.walk = walk;
    // Remembers that the walk came from here: on letting go, or once walking ends, it is zeroed a
    // single time and then left to other writers of input.walk.
    wroteWalk_ = true;
  } else if (wroteWalk_) {
    input.walk = Vec2(0.0f);
    wroteWalk_ = false;
  }

  if (driving && (anyDirection || held.throttle != 0.0f || held.brake)) {
    input.throttle = clampUnit(held.direction.y + held.throttle);
    input.steer = clampUnit(held.direction.x);
    input.brake = held.brake;
    wroteDrive_ = true;
  } else if (wroteDrive_) {
    input.throttle = 0.0f;
    input.steer = 0.0f;
    input.brake = false;
    wroteDrive_ = false;
  }
}

GameObject* shownObject(Engine& engine, const std::string& name) { return engine.findByName(name, false); }

Button* actionButton(Engine& engine) {
  for (std::string_view name : kActionButtons)
    if (Button* b = usable(engine.findByName(name, false))) return b;
  return nullptr;
}

Button* backButton(const std::vector<UiNode>& nodes) {
  // The fallbacks count only when the list holds no usable back button at all.
  if (Button* b = topmostNamed(nodes, kBackButtons)) return b;
  return topmostNamed(nodes, kBackFallbacks);
}

Button* pauseToggleButton(Engine& engine) {
  if (GameObject* panel = shownObject(engine, "Pause_Penal"))
    if (Button* resume = usable(panel->findChild("PlayBtn"))) return resume;
  // The level's start panel lies over the pause button, for the keys as for the pointer.
  if (shownObject(engine, "StartPenal")) return nullptr;
  return usable(shownObject(engine, "PauseButton"));
}

void KeyHeldButton::press(Button* button) {
  release();
  // The handle is kept only if pointerDown() accepts the press, so a refused one leads to no click
  // later.
  if (button && button->pointerDown()) handle_ = button->handle();
}

void KeyHeldButton::release() {
  if (!held()) return;
  // The button may have gone since the press, hence a handle instead of a pointer; with no button
  // found, no click follows.
  auto* button = dynamic_cast<Button*>(Component::fromHandle(handle_));
  // Emptied before click(), so a click handler that leads back here finds nothing held.
  handle_ = ComponentHandle{};
  if (!button) return;
  button->pointerUp();
  button->click();
}

}  // namespace hd::platform
