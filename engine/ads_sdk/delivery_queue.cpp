/*
 * Keeps posted callbacks in an unsorted vector and runs the due ones. Each post is reduced to an
 * earliest frame and an earliest unscaled time; deliver picks the best ready entry, removes it,
 * calls it and scans again, so calls posted meanwhile compete too.
 */
#include "engine/ads_sdk/delivery_queue.hpp"

#include <exception>
#include <string>

#include "engine/core/time_state.hpp"
#include "engine/services/log.hpp"

namespace hd {

namespace {
// A chain of calls that keeps posting calls for now would never let the frame end.
constexpr int kMaxCallsPerDelivery = 100000;
}  // namespace

DeliveryQueue::DeliveryQueue(const TimeState& time, Log& log) : time_(time), log_(log) {}

void DeliveryQueue::post(std::uint64_t frame, double time, std::function<void()> call) {
  if (call) calls_.push_back(Pending{frame, time, nextSequence_++, std::move(call)});
}

// Frame 0 has always been reached, so only the time test counts, and that already holds.
void DeliveryQueue::postNow(std::function<void()> call) { post(0, time_.unscaledTime, std::move(call)); }

void DeliveryQueue::postNextFrame(std::function<void()> call) {
  post(time_.frameCount + 1, time_.unscaledTime, std::move(call));
}

void DeliveryQueue::postAfter(double seconds, std::function<void()> call) {
  post(time_.frameCount + 1, time_.unscaledTime + (seconds > 0 ? seconds : 0), std::move(call));
}

bool DeliveryQueue::ready(const Pending& p) const {
  // The epsilon keeps rounding in readyTime's sum from delaying a call by a whole frame.
  return time_.frameCount >= p.readyFrame && time_.unscaledTime + kTimeEpsilon >= p.readyTime;
}

void DeliveryQueue::deliver() {
  for (int run = 0; run < kMaxCallsPerDelivery; ++run) {
    std::size_t best = calls_.size();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
      if (!ready(calls_[i])) continue;
      if (best == calls_.size() || calls_[i].readyTime < calls_[best].readyTime ||
          (calls_[i].readyTime == calls_[best].readyTime && calls_[i].sequence < calls_[best].sequence))
        best = i;
    }
    if (best == calls_.size()) return;
    std::function<void()> call = std::move(calls_[best].call);
    // Erased before the call runs: the call may post, which can reallocate calls_ and make the
    // index stale.
    calls_.erase(calls_.begin() + std::ptrdiff_t(best));
    try {
      call();
    } catch (const std::exception& e) {
      log_.error(std::string("ads callback failed: ") + e.what());
    } catch (...) {
      log_.error("ads callback failed");
    }
  }
  log_.error("ads callbacks keep posting more; the rest wait for the next frame");
}

}  // namespace hd
