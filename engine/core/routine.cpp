/*
 * Suspends routines on timed or conditional waits and resumes them when those end. Each awaitable
 * writes its wait into the coroutine's promise, where resumeDue reads it on a later pass. The
 * scheduler owns the handles it is given and destroys a coroutine when it finishes, fails, is
 * stopped or loses its owner.
 */
#include "engine/core/routine.hpp"

#include <algorithm>

#include "engine/core/async_operation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/routine_scheduler.hpp"

namespace hd {

namespace {
RoutineWait waitOf(WaitKind kind, double until = 0.0) {
  RoutineWait w;
  w.kind = kind;
  w.until = until;
  return w;
}

void setWait(Routine::Handle h, RoutineWait w) {
  // Stamped for every kind of wait: NextFrame compares against it, and resumeDue uses it to hold
  // back waits begun in the current frame.
  w.frame = engine().time().frameCount;
  h.promise().wait = std::move(w);
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  // Stored as an absolute time: 2 seconds begun at time 10 end at 12.
  setWait(h, waitOf(WaitKind::ScaledSeconds, engine().time().time + seconds));
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  setWait(h, waitOf(WaitKind::RealSeconds, engine().time().unscaledTime + seconds));
}
void WaitNextFrame::await_suspend(Routine::Handle h) const { setWait(h, waitOf(WaitKind::NextFrame)); }
void WaitForAsync::await_suspend(Routine::Handle h) const {
  RoutineWait w = waitOf(WaitKind::Async);
  w.op = op;
  setWait(h, std::move(w));
}
void WaitUntil::await_suspend(Routine::Handle h) const {
  RoutineWait w = waitOf(WaitKind::Until);
  w.predicate = predicate;
  setWait(h, std::move(w));
}

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
  entries_.clear();
}

std::uint64_t RoutineScheduler::add(Routine::Handle h, ComponentHandle owner) {
  std::uint64_t id = nextId_++;
  entries_.push_back(Entry{id, h, owner});
  return id;
}

bool RoutineScheduler::isWaitOver(const RoutineWait& w) const {
  switch (w.kind) {
    case WaitKind::None: return true;
    case WaitKind::ScaledSeconds: return time_.time + kTimeEpsilon >= w.until;
    case WaitKind::RealSeconds: return time_.unscaledTime + kTimeEpsilon >= w.until;
    case WaitKind::NextFrame: return time_.frameCount > w.frame;
    // A missing operation or predicate counts as finished, so the routine is not left waiting
    // forever.
    case WaitKind::Async: return !w.op || w.op->isDone();
    case WaitKind::Until: return !w.predicate || w.predicate();
  }
  return true;
}

void RoutineScheduler::finish(Entry& e) {
  if (e.handle) e.handle.destroy();
  // Clearing the handle prevents a second destroy and marks the entry for removal at the end of
  // resumeDue.
  e.handle = {};
  e.stopped = true;
}

void RoutineScheduler::resumeDue() {
  const std::size_t count = entries_.size();  // routines started now wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    Entry* e = &entries_[i];
    if (e->stopped || !e->handle) continue;
    if (!Component::fromHandle(e->owner)) {
      finish(*e);
      continue;
    }
    // The promise lives in the coroutine's own frame, so this reference does not depend on where
    // the entry is stored.
    auto& promise = e->handle.promise();
    // A wait begun in this frame's update or delayed calls ends no earlier than the next frame.
    if (promise.wait.frame == time_.frameCount && promise.wait.kind != WaitKind::Async) continue;
    if (!isWaitOver(promise.wait)) continue;
    // Lets stop and stopAllOf recognise a routine that stops itself. Ids start at 1, so 0 means
    // none is running.
    running_ = e->id;
    e->handle.resume();
    running_ = 0;
    e = &entries_[i];  // resuming may have started routines and grown the list
    // The error is read before finish, which destroys the promise holding it. One failed routine
    // is logged and the others still get their turn.
    if (e->handle.promise().error) {
      try {
        std::rethrow_exception(e->handle.promise().error);
      } catch (const std::exception& ex) {
        log_.error(std::string("Routine stopped by an error: ") + ex.what());
      } catch (...) {
        log_.error("Routine stopped by an error");
      }
      finish(*e);
      continue;
    }
    if (e->stopped || e->handle.done()) finish(*e);
  }
  // Removal waits until the loop is over, so the indices above stay valid while routines stop one
  // another.
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::stop(std::uint64_t id) {
  for (auto& e : entries_) {
    if (e.id != id || e.stopped) continue;
    // Destroying a coroutine that is not suspended is undefined behaviour, so the running one is
    // only marked and resumeDue finishes it after resume returns.
    if (e.id == running_) e.stopped = true;  // destroyed once it suspends
    else finish(e);
  }
}

void RoutineScheduler::stopAllOf(ComponentHandle owner) {
  for (auto& e : entries_) {
    if (!(e.owner == owner) || e.stopped) continue;
    if (e.id == running_) e.stopped = true;
    else finish(e);
  }
}

std::size_t RoutineScheduler::count() const {
  std::size_t n = 0;
  for (const auto& e : entries_)
    if (e.handle && !e.stopped) ++n;
  return n;
}

}  // namespace hd
