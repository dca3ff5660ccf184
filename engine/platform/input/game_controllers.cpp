/*
 * Keeps a list of open SDL controller handles and turns their state into game input in two ways.
 * Buttons and hot-plugging arrive as events through handle, while sticks and triggers are polled
 * from each open handle in addHeld. Both start and the device-added event put handles in the list,
 * and the destructor closes what is left there.
 */
#include "engine/platform/input/game_controllers.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace hd::platform {

namespace {

constexpr float kDeadZone = 0.22f;

// What remains beyond the dead zone is stretched back to the full range, so the value grows from 0
// at its edge instead of jumping to 0.22: a reading of 0.61 gives (0.61 - 0.22) / 0.78 = 0.5. The
// clamp also catches -32768, which divides to just under -1.
float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
  const float v = float(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
  if (std::fabs(v) < kDeadZone) return 0.0f;
  return std::clamp((v - std::copysign(kDeadZone, v)) / (1.0f - kDeadZone), -1.0f, 1.0f);
}

}  // namespace

GameControllers::~GameControllers() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

void GameControllers::start() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i))
      if (SDL_GameController* pad = SDL_GameControllerOpen(i)) pads_.push_back(pad);
}

PadButton GameControllers::handle(const SDL_Event& event, bool& pressed) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, as opening needs; in the removed event below it is an
      // instance id, so that case compares ids.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        if (std::find(pads_.begin(), pads_.end(), pad) == pads_.end()) pads_.push_back(pad);
        else SDL_GameControllerClose(pad);  // already open: drop the extra reference
      }
      return PadButton::None;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = pads_.begin(); it != pads_.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
          SDL_GameControllerClose(*it);
          pads_.erase(it);
          break;
        }
      return PadButton::None;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::Action;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Pause;
        default: return PadButton::None;
      }
    default: return PadButton::None;
  }
}

void GameControllers::addHeld(HeldControls& held) const {
  for (SDL_GameController* pad : pads_) {
    held.direction.x += axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    held.direction.y -= axis(pad, SDL_CONTROLLER_AXIS_LEFTY);  // the stick's y grows downwards
    held.throttle += std::max(0.0f, axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    // The threshold applies after the dead zone is taken out, so the trigger must be pulled to
    // about 0.22 + 0.3 * 0.78 = 0.45 of its travel.
    held.brake = held.brake || axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0.3f;
  }
}

}  // namespace hd::platform
