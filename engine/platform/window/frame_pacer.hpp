#pragma once
// Keeps frames at the target rate when the swap does not (no vsync, or a faster display):
// each frame is due 1/rate after the previous one's due time, so short sleeps average out;
// a frame that ran more than a frame late starts the schedule again instead of rushing.
namespace hd::platform {

class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond = 60.0) { setRate(framesPerSecond); }
  // Rates of 0 or less (the game's "as fast as possible") pace to 60.
  void setRate(double framesPerSecond);
  double interval() const { return interval_; }

  // `now` is the time in seconds when a frame has been shown; returns how long to wait
  // before starting the next one.
  double waitAfterFrame(double now);

 private:
  double interval_ = 1.0 / 60.0;
  double nextDue_ = -1.0;
};

}  // namespace hd::platform
