#pragma once
// Short on-screen notices ("Not enough coins") at the top or bottom of the screen for one to
// three seconds. Game code calls `hd::engine().service<Toast>().show(...)`; the renderer and tests read
// `current()` and `last()`.
#include "engine/core/engine_module.hpp"
#include <optional>
#include <string>

namespace hd {

struct TimeState;

enum class ToastPosition { Top, Bottom };

struct ToastMessage {
  std::string text;
  double seconds = 2.0;
  ToastPosition position = ToastPosition::Bottom;
  double shownAt = 0.0;  // unscaled time it appeared
};

class Toast : public EngineModule {
 public:
  static constexpr double kMinSeconds = 1.0;
  static constexpr double kMaxSeconds = 3.0;

  explicit Toast(const TimeState& time) : time_(time) {}

  // Shows `text` now, replacing any toast on screen; `seconds` is held to one to three.
  void show(std::string text, double seconds = 2.0, ToastPosition pos = ToastPosition::Bottom);
  // The toast on screen now; nothing once its time is up. Counted in unscaled time, so a game
  // frozen at time scale 0 still clears it.
  std::optional<ToastMessage> current() const;
  // The last toast shown since the last `clearHistory`, on screen or not.
  const std::optional<ToastMessage>& last() const { return last_; }
  void clearHistory() { last_.reset(); }
  // Takes the toast off the screen early.
  void hide() { showing_ = false; }

 private:
  const TimeState& time_;
  ToastMessage shown_;
  bool showing_ = false;
  std::optional<ToastMessage> last_;
};

}  // namespace hd
