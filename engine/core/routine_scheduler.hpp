#pragma once
// Resumes suspended routines once their wait is over, in the order they were started.
#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time_state.hpp"

namespace hd {

class Log;

class RoutineScheduler {
 public:
  RoutineScheduler(const TimeState& time, Log& log) : time_(time), log_(log) {}
  ~RoutineScheduler();

  std::uint64_t add(Routine::Handle h, ComponentHandle owner);
  void resumeDue();
  void stop(std::uint64_t id);
  void stopAllOf(ComponentHandle owner);
  std::size_t count() const;
  bool isWaitOver(const RoutineWait& w) const;
  void clear();

 private:
  struct Entry {
    std::uint64_t id;
    Routine::Handle handle;
    ComponentHandle owner;
    bool stopped = false;
  };
  void finish(Entry& e);

  const TimeState& time_;
  Log& log_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  std::uint64_t running_ = 0;  // the routine being resumed now; it is destroyed only after it suspends
};

}  // namespace hd
