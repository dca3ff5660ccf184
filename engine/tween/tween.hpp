#pragma once
// Value tweens: a float moved from its value now to an end value over a duration, written
// through a setter each frame, with update and completion callbacks. Game code starts them
// with tweenFloat (or tweenSlider, slider_tween.hpp); the engine steps its TweenRunner once
// per frame, after routines are resumed.
//
// Timing: the start value is read when the tween is made; it first moves in the frame after
// that, by that frame's scaled time (unscaled with setUnscaled), so a tween of D seconds ends
// in the frame where D seconds have passed. At the end the setter gets exactly the end value,
// then onUpdate, then onComplete run. A duration of 0 or less ends in the first step.
#include "engine/core/engine_module.hpp"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/tween/ease.hpp"

namespace hd {

class Log;
struct TimeState;

namespace detail {
struct TweenState;
}

// A handle to one tween; copies name the same tween. An empty handle ignores every call.
class Tween {
 public:
  Tween() = default;

  Tween& setEase(Ease ease);
  // Runs after every write of the value, the last one included.
  Tween& onUpdate(std::function<void()> fn);
  // Runs once, after the last write; not when the tween is killed.
  Tween& onComplete(std::function<void()> fn);
  // Ties the tween to a component: once that component is gone the tween is killed silently.
  Tween& linkTo(const Component& owner);
  // Moves by unscaled frame time, so it runs on while the time scale is 0.
  Tween& setUnscaled(bool unscaled);

  // Stops where it is: no further writes and no completion.
  void kill();
  bool isActive() const;    // neither complete nor killed
  bool isComplete() const;  // reached its end value
  double elapsed() const;

 private:
  friend class TweenRunner;
  explicit Tween(std::shared_ptr<detail::TweenState> s) : s_(std::move(s)) {}
  std::shared_ptr<detail::TweenState> s_;
};

// The engine's list of running tweens; Engine::tweens() holds the current one.
class TweenRunner : public EngineModule {
 public:
  void afterRoutines() override { step(); }
  TweenRunner(const TimeState& time, Log& log) : time_(time), log_(log) {}

  Tween add(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
  // One frame: every running tween made before this frame moves on, in the order they were made.
  void step();
  std::size_t count() const;  // tweens still running
  void clear();

 private:
  const TimeState& time_;
  Log& log_;
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

// Tweens a float on the current engine: `getter` gives the start value, `setter` takes each new one.
Tween tweenFloat(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);

}  // namespace hd
