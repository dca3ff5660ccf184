/*
 * Moves floats over time through shared state. tweenFloat passes a getter and setter to the
 * engine's TweenRunner, whose add stores a TweenState and returns a Tween pointing at that same
 * state, so calls on the handle change what step reads next. step advances each state, writes the
 * value, runs the callbacks and then drops what has ended. A handle can outlive the runner's entry
 * and still answer isComplete and elapsed.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/time_state.hpp"
#include "engine/services/log.hpp"

namespace hd {

namespace detail {
struct TweenState {
  std::function<void(float)> setter;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  float from = 0;
  float to = 0;
  double duration = 0;
  double elapsed = 0;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  bool linked = false;
  ComponentHandle link;
  std::uint64_t bornFrame = 0;
  bool complete = false;
  bool killed = false;
  bool running() const { return !complete && !killed; }
};
}  // namespace detail

Tween& Tween::setEase(Ease ease) {
  if (s_) s_->ease = ease;
  return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
  if (s_) s_->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
  if (s_) s_->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::linkTo(const Component& owner) {
  if (s_) {
    s_->linked = true;
    s_->link = owner.handle();
  }
  return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
  if (s_) s_->unscaled = unscaled;
  return *this;
}

void Tween::kill() {
  // A completed tween ignores this, so a kill from inside its own onComplete changes nothing.
  if (s_ && !s_->complete) s_->killed = true;
}

bool Tween::isActive() const { return s_ && s_->running(); }
bool Tween::isComplete() const { return s_ && s_->complete; }
double Tween::elapsed() const { return s_ ? s_->elapsed : 0.0; }

Tween TweenRunner::add(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                       float duration) {
  if (!getter || !setter) return Tween();
  auto s = std::make_shared<detail::TweenState>();
  s->setter = std::move(setter);
  s->from = getter();
  s->to = endValue;
  s->duration = duration;
  s->bornFrame = time_.frameCount;
  tweens_.push_back(s);
  return Tween(std::move(s));
}

void TweenRunner::step() {
  // Callbacks may add tweens (they wait for the next frame) or kill any tween, this one too.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Holds its own shared pointer, because a callback that adds a tween may reallocate the
    // vector.
    std::shared_ptr<detail::TweenState> s = tweens_[i];
    if (!s->running() || s->bornFrame == time_.frameCount) continue;
    // A component that was never attached has no handle to follow; only a lost one kills.
    if (s->linked && s->link.generation != 0 && !Component::fromHandle(s->link)) {
      s->killed = true;
      continue;
    }
    s->elapsed += s->unscaled ? time_.unscaledDeltaTime : time_.deltaTime;
    // The epsilon lets frame times that sum to just under the duration count as the end. A
    // duration of 0 is done here, before the division below. Halfway through a linear tween from
    // 10 to 20, the value is 10 + 10 * 0.5 = 15.
    const bool done = s->elapsed + kTimeEpsilon >= s->duration;
    const float value =
        done ? s->to : s->from + (s->to - s->from) * applyEase(s->ease, float(s->elapsed / s->duration));
    try {
      s->setter(value);
      // The setter may have killed this tween, so its state is checked again before each callback.
      if (s->onUpdate && s->running()) s->onUpdate();
      if (done && s->running()) {
        // Set before the callback, so the handler sees isComplete() as true, and an exception from
        // it leaves the tween complete, not killed.
        s->complete = true;
        if (s->onComplete) s->onComplete();
      }
    } catch (const std::exception& ex) {
      log_.error(std::string("tween failed: ") + ex.what());
      if (!s->complete) s->killed = true;
    }
  }
  // Removal waits until after the loop, so indexes do not shift under it.
  std::erase_if(tweens_, [](const auto& s) { return !s->running(); });
}

std::size_t TweenRunner::count() const {
  return std::size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return s->running(); }));
}

void TweenRunner::clear() {
  // Handles held elsewhere share these states, so the mark makes them report inactive.
  for (auto& s : tweens_) s->killed = true;
  tweens_.clear();
}

Tween tweenFloat(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
  return engine().service<TweenRunner>().add(std::move(getter), std::move(setter), endValue, duration);
}

}  // namespace hd
