#pragma once
// Delayed calls: one min-heap keyed by due time (ties in scheduling order), holding component
// handles so a call whose object is gone is dropped. Cancelling during dispatch is safe.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"

namespace hd {

class Behaviour;
class Log;
struct MethodInfo;

class InvokeQueue {
 public:
  explicit InvokeQueue(Log& log) : log_(log) {}

  void schedule(Behaviour& target, std::string_view method, double dueTime);
  // Runs every call due at or before `now` that was scheduled before this dispatch began.
  void dispatch(double now);
  std::size_t pendingCount() const { return heap_.size(); }
  void clear() { heap_.clear(); }

  bool isInvoking(const Behaviour& b, std::string_view method) const;
  void cancel(Behaviour& b, std::string_view method);
  void cancelAll(Behaviour& b);
  std::uint64_t nextSequence() const { return seq_; }

  std::uint32_t intern(std::string_view name);
  std::uint32_t findName(std::string_view name) const;  // UINT32_MAX when never used

 private:
  struct Entry {
    double due;
    std::uint64_t seq;
    ComponentHandle target;
    std::uint32_t nameId;
    const MethodInfo* method;
  };
  static bool later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }

  Log& log_;
  std::vector<Entry> heap_;
  std::uint64_t seq_ = 1;
  std::unordered_map<std::string, std::uint32_t> names_;
};

}  // namespace hd
