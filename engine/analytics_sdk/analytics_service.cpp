/*
 * Feeds named events to the journal and plays out dependency checks. With threads, each check has
 * a worker that waits until held_ is false, runs its completion through complete and then raises
 * its done flag; without them, checks sit in queued_ until afterLateUpdate.
 */
#include "engine/analytics_sdk/analytics_service.hpp"

#include <exception>

#include "engine/services/log.hpp"

namespace hd {

AnalyticsService::AnalyticsService(const Clock& clock, Log& log) : journal_(clock, log), log_(log) {}

// Workers use this object's mutex, log and condition variable, so they must be joined before the
// members are destroyed.
AnalyticsService::~AnalyticsService() { waitForDependencyChecks(); }

void AnalyticsService::logEvent(std::string name) { journal_.record({EventChannel::Sdk, std::move(name)}); }

void AnalyticsService::customEvent(std::string name) { journal_.record({EventChannel::Custom, std::move(name)}); }

void AnalyticsService::checkAndFixDependenciesAsync(DependencyCallback onComplete) {
  joinFinished();
  ++checksStarted_;
  const DependencyStatus status = nextStatus_;  // read here, on the main thread
#ifdef HD_NO_THREADS
  queued_.emplace_back(status, std::move(onComplete));
#else
  // Shared with the worker, so the flag stays put when workers_ grows or is compacted.
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread worker([this, status, done, onComplete = std::move(onComplete)] {
    {
      std::unique_lock lock(mutex_);
      // The predicate is tested again after each wake-up, and lets the worker straight through
      // when nothing is held.
      released_.wait(lock, [this] { return !held_; });
    }
    complete(onComplete, status);
    done->store(true, std::memory_order_release);
  });
  workers_.push_back(Worker{std::move(worker), std::move(done)});
#endif
}

void AnalyticsService::complete(const DependencyCallback& onComplete, DependencyStatus status) {
  // An exception leaving a thread's function would end the process through std::terminate.
  try {
    if (onComplete) onComplete(status);
  } catch (const std::exception& ex) {
    log_.write(LogLevel::Error, std::string("analytics dependency check completion failed: ") + ex.what());
  } catch (...) {
    log_.write(LogLevel::Error, "analytics dependency check completion failed");
  }
}

void AnalyticsService::afterLateUpdate() {
  if (queued_.empty() || held_) return;
  // A completion may start another check; that one waits for the next frame.
  auto due = std::move(queued_);
  // A moved-from vector has no guaranteed content, so it is emptied before completions can add to
  // it.
  queued_.clear();
  for (auto& [status, onComplete] : due) complete(onComplete, status);
}

const AnalyticsApp& AnalyticsService::createApp() {
  std::lock_guard lock(mutex_);
  createdApps_.push_back(AnalyticsApp{"app-" + std::to_string(createdApps_.size() + 1)});
  return createdApps_.back();
}

std::size_t AnalyticsService::createdApps() const {
  std::lock_guard lock(mutex_);
  return createdApps_.size();
}

void AnalyticsService::holdDependencyChecks() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void AnalyticsService::releaseDependencyChecks() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  released_.notify_all();
#ifdef HD_NO_THREADS
  // Runs after the lock above is gone, since a completion may call createApp, which takes the same
  // mutex.
  afterLateUpdate();
#endif
}

void AnalyticsService::waitForDependencyChecks() {
  releaseDependencyChecks();
  for (Worker& w : workers_) w.thread.join();
  workers_.clear();
}

// Finished workers are joined as new checks start, so a long run does not pile them up.
void AnalyticsService::joinFinished() {
  std::erase_if(workers_, [](Worker& w) {
    // Workers still held or completing are skipped, so starting a check does not wait for an
    // earlier one.
    if (!w.done->load(std::memory_order_acquire)) return false;
    w.thread.join();
    return true;
  });
}

}  // namespace hd
