/*
 * Keeps delayed calls in a heap and runs them once due. Scheduling resolves the method by name and
 * counts the call on its target; dispatching pops entries by due time, then by sequence number.
 * Cancelling leaves the heap alone: it notes the current sequence number on the target, and
 * dispatch drops older entries when they surface.
 */
#include "engine/core/invoke_queue.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/time_state.hpp"
#include "engine/services/log.hpp"

namespace hd {

std::uint32_t InvokeQueue::intern(std::string_view name) {
  // The id is the count of names held before the insertion: the first name gets 0, the second 1,
  // and a known name keeps its own.
  auto [it, inserted] = names_.try_emplace(std::string(name), std::uint32_t(names_.size()));
  return it->second;
}

std::uint32_t InvokeQueue::findName(std::string_view name) const {
  auto it = names_.find(std::string(name));
  return it == names_.end() ? std::numeric_limits<std::uint32_t>::max() : it->second;
}

void InvokeQueue::schedule(Behaviour& target, std::string_view method, double dueTime) {
  // Arity 0, because dispatch passes an empty argument list.
  const MethodInfo* m = target.typeInfo().findMethod(method, 0);
  if (!m) {
    log_.error("Trying to Invoke method: " + target.typeInfo().name + "." + std::string(method) +
               " couldn't be called.");
    return;
  }
  std::uint32_t id = intern(method);
  Behaviour::PendingName* p = target.pendingFor(id);
  if (!p) {
    target.pendingNames_.push_back({id, 0, 0});
    p = &target.pendingNames_.back();
  }
  ++p->pending;
  heap_.push_back(Entry{dueTime, seq_++, target.handle(), id, m});
  std::push_heap(heap_.begin(), heap_.end(), later);
}

void InvokeQueue::dispatch(double now) {
  // Calls scheduled by the calls below wait for the next dispatch, so a method that
  // re-invokes itself with no delay cannot spin here.
  const std::uint64_t limit = seq_;
  std::vector<Entry> deferred;
  while (!heap_.empty() && heap_.front().due <= now + kTimeEpsilon) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    // Copied out, since the called method may schedule more and reallocate the heap.
    Entry e = heap_.back();
    heap_.pop_back();
    if (e.seq >= limit) {
      // A new call can sort ahead of an older one that is also due, so it is set aside instead of
      // ending the loop.
      deferred.push_back(e);
      continue;
    }
    auto* b = dynamic_cast<Behaviour*>(Component::fromHandle(e.target));
    if (!b) continue;  // its object is gone
    Behaviour::PendingName* p = b->pendingFor(e.nameId);
    if (!p || e.seq < p->cancelledBefore || e.seq < b->cancelAllBefore_) continue;
    // Counted down before the call, so the running method is no longer counted as pending unless
    // it schedules itself again.
    if (p->pending > 0) --p->pending;
    try {
      e.method->call(*b, {});
    } catch (const std::exception& ex) {
      log_.error(std::string("Delayed call ") + e.method->name + " failed: " + ex.what());
    }
  }
  for (const Entry& e : deferred) {
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), later);
  }
}

bool InvokeQueue::isInvoking(const Behaviour& b, std::string_view method) const {
  std::uint32_t id = findName(method);
  for (const auto& p : b.pendingNames_)
    if (p.nameId == id) return p.pending > 0;
  return false;
}

void InvokeQueue::cancel(Behaviour& b, std::string_view method) {
  std::uint32_t id = findName(method);
  if (Behaviour::PendingName* p = b.pendingFor(id)) {
    p->pending = 0;
    // With seq_ at 7, this method's entries 1 to 6 are dropped when popped, while one scheduled
    // after the cancel gets 7 and still runs.
    p->cancelledBefore = seq_;
  }
}

void InvokeQueue::cancelAll(Behaviour& b) {
  for (auto& p : b.pendingNames_) {
    p.pending = 0;
    p.cancelledBefore = seq_;
  }
  b.cancelAllBefore_ = seq_;
}

}  // namespace hd
