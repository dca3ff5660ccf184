#pragma once
// The game's trips away from the player: the window losing focus or being minimised sends the
// app pause notice (once, however it went away) and makes the settings durable; coming back
// sends the resume notice. Only minimising is a trip to the background for the ads' app-state
// notices, so switching windows never brings an app-open ad.
#include <functional>

namespace hd {
class Engine;
}

namespace hd::platform {

class AppLifecycle {
 public:
  // `onLeave` runs as the game goes away (the session lets go of held pointers and keys).
  void update(Engine& engine, bool focusLost, bool minimised, const std::function<void()>& onLeave = {});
  bool away() const { return focusLost_ || minimised_; }
  bool minimised() const { return minimised_; }
  bool focusLost() const { return focusLost_; }

 private:
  bool focusLost_ = false;
  bool minimised_ = false;
};

}  // namespace hd::platform
