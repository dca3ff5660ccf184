#pragma once
// Game controllers, plugged in and out while the game runs: the left stick and triggers as
// held controls, and the buttons the session maps to actions (A action, B back, Start pause).
#include <cstdint>
#include <vector>

#include "engine/platform/input/control_keys.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace hd::platform {

enum class PadButton { None, Action, Back, Pause };

class GameControllers {
 public:
  GameControllers() = default;
  ~GameControllers();
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;

  // Opens the controllers already connected (SDL's controller part must be started).
  void start();
  // Handles hot-plug events; a button event gives the action it maps to and whether it went down.
  PadButton handle(const SDL_Event& event, bool& pressed);
  // Adds the sticks and triggers of every controller to `held`.
  void addHeld(HeldControls& held) const;
  std::size_t connected() const { return pads_.size(); }

 private:
  std::vector<_SDL_GameController*> pads_;
};

}  // namespace hd::platform
