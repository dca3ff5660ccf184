/*
 * Turns a rate into an interval and, after each frame, tells the caller how long to wait; it never
 * sleeps itself.
 */
#include "engine/platform/window/frame_pacer.hpp"

#include <algorithm>

namespace hd::platform {

void FramePacer::setRate(double framesPerSecond) {
  interval_ = 1.0 / (framesPerSecond > 0 ? std::clamp(framesPerSecond, 1.0, 1000.0) : 60.0);
}

double FramePacer::waitAfterFrame(double now) {
  if (nextDue_ < 0 || now - nextDue_ > interval_) nextDue_ = now;  // first frame, or far behind
  // At 60, a frame shown 3 ms late waits about 13.7 ms.
  nextDue_ += interval_;
  return std::max(0.0, nextDue_ - now);
}

}  // namespace hd::platform
