#include "engine/toast/toast.hpp"

#include <algorithm>

#include "engine/core/time_state.hpp"

namespace hd {

void Toast::show(std::string text, double seconds, ToastPosition pos) {
  // NaN and out-of-range times fall back into the one-to-three-second window.
  if (!(seconds == seconds)) seconds = 2.0;
  shown_ = ToastMessage{std::move(text), std::clamp(seconds, kMinSeconds, kMaxSeconds), pos, time_.unscaledTime};
  showing_ = true;
  last_ = shown_;
}

std::optional<ToastMessage> Toast::current() const {
  if (!showing_ || time_.unscaledTime >= shown_.shownAt + shown_.seconds - kTimeEpsilon) return std::nullopt;
  return shown_;
}

}  // namespace hd
