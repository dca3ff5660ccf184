#pragma once
// The fortune wheel's free-spin label: counts 30 minutes down from the stamp stored under
// "TIMER_KEY" and hides itself when the wait is over, taking now as the new stamp. The wheel
// shows it at every set-up; the stamp is stored when the app is paused.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/services/clock.hpp"
#include "frontend/SettingsKeys.hpp"

namespace hd {
class Text;
}

class TimerForSpin : public hd::Behaviour {
 public:
  // The settings key of the stamp.
  static constexpr const char* TIMER_KEY = keys::TIMER_KEY.name;
  // Length of a free-spin wait, in seconds.
  static inline double nextFreeTurn = 30 * 60;

  hd::Text* timerText = nullptr;
  double remainingTime = 0;  // seconds to the end of the wait; negative once it is over
  hd::DateTime timeStamp;    // local time at which the current wait began

  void onEnable() override;
  void update() override;
  void onApplicationPause(bool paused) override;

  void ActivateFreeSpin();

  // "Next Free Spin: H:MM:SS" from a span's hours (within the day), minutes and seconds,
  // each cut toward zero and negative for a negative span.
  static std::string countdownText(double remainingSeconds);

  static void reflect();

 private:
  void storeStamp();
};
