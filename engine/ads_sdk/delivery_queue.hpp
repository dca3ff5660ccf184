#pragma once
// SDK callbacks waiting for the main thread. The engine calls `deliver` once per frame (after
// the delayed calls, before the routines); each call runs there once it is ready, earliest
// ready first, ties in posting order. Calls posted while a delivery runs join it when they
// are ready at once, so an ad that opens inside a close handler opens in the same frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace hd {

class Log;
struct TimeState;

class DeliveryQueue {
 public:
  DeliveryQueue(const TimeState& time, Log& log);

  // At the next delivery point (this frame's if it has not run yet).
  void postNow(std::function<void()> call);
  // At the delivery point of the next frame, never in this one: how a network answer arrives.
  void postNextFrame(std::function<void()> call);
  // At the first delivery point `seconds` of unscaled time from now, and not before the next frame.
  void postAfter(double seconds, std::function<void()> call);

  // Runs every call that is ready. A call that throws is logged and the rest still run.
  void deliver();
  std::size_t pending() const { return calls_.size(); }

 private:
  struct Pending {
    std::uint64_t readyFrame;  // the first frame whose delivery point may run it
    double readyTime;          // unscaled time from which it may run
    std::uint64_t sequence;
    std::function<void()> call;
  };
  void post(std::uint64_t frame, double time, std::function<void()> call);
  bool ready(const Pending& p) const;

  const TimeState& time_;
  Log& log_;
  std::vector<Pending> calls_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace hd
