#pragma once
// The game's trips away from the player. Only leaving the screen (the window minimised or
// hidden) is leaving the app: it sends the app pause notice and the ads' background app state,
// and coming back sends the resume notice and the foreground state. Losing the focus to another
// window (alt-tab) is not leaving: it lets go of held pointers and keys and makes the settings
// durable, and sends no notice, so switching windows never brings an app-open ad.
#include <cstdint>
#include <functional>
#include <optional>

namespace hd {
class Engine;
}

namespace hd::platform {

// What the window did, as far as the game's trips away go.
enum class WindowChange { FocusLost, FocusGained, Minimised, Restored, Hidden, Shown };

// The change an SDL window event id stands for; none for the others (moves, resizes, ...).
std::optional<WindowChange> windowChangeOf(std::uint8_t sdlWindowEvent);

class AppLifecycle {
 public:
  // `onLeave` runs as the player turns away, by focus or by leaving the screen (the session
  // lets go of held pointers and keys).
  void handle(Engine& engine, WindowChange change, const std::function<void()>& onLeave = {});
  // Minimised or hidden: the app is in the background.
  bool inBackground() const { return minimised_ || hidden_; }
  bool focused() const { return focused_; }
  // Focused and on screen: the player is at the game.
  bool engaged() const { return focused_ && !inBackground(); }

 private:
  bool focused_ = true;
  bool minimised_ = false;
  bool hidden_ = false;
};

}  // namespace hd::platform
