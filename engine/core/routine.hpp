#pragma once
// Timed routines: C++20 coroutines owned by a behaviour. Starting one runs its first step at
// once (inside the call that starts it); it then waits on one of the awaitables below and
// is resumed by the engine after the delayed calls of the frame in which its wait is over.
// A routine ends when it returns, when its behaviour stops it, or when its object is
// deactivated or destroyed.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>
#include <memory>

namespace hd {

class AsyncOperation;

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, Async, Until };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0.0;                       // scaled or unscaled engine time
  std::uint64_t frame = 0;                  // frame in which the wait began
  std::shared_ptr<AsyncOperation> op;
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  ~Routine() { reset(); }

  bool done() const { return !h_ || h_.done(); }
  Handle release() { return std::exchange(h_, {}); }

 private:
  void reset() { if (h_) h_.destroy(); h_ = {}; }
  Handle h_;
};

// Awaitables. Each records what the routine waits for; the scheduler reads it.
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
struct WaitForSeconds : WaitBase {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
};
struct WaitForSecondsRealtime : WaitBase {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
};
struct WaitNextFrame : WaitBase {
  void await_suspend(Routine::Handle h) const;
};
struct WaitForAsync : WaitBase {
  std::shared_ptr<AsyncOperation> op;
  explicit WaitForAsync(std::shared_ptr<AsyncOperation> o) : op(std::move(o)) {}
  void await_suspend(Routine::Handle h) const;
};
struct WaitUntil : WaitBase {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  void await_suspend(Routine::Handle h) const;
};

}  // namespace hd
