#pragma once
// The analytics stand-in, one per Engine (`hd::engine().service<AnalyticsService>()`), in place of a mobile
// analytics SDK and the engine's custom-event service. The game's face: named events without
// parameters (`logEvent` for the SDK, `customEvent` for the engine's own service), the
// SDK's asynchronous check-and-fix of its platform dependencies, and its app instances. The
// stand-in's own face, for tests: the events it was handed (`journal()`), what the next
// dependency checks report, holding them back, and waiting for them.
//
// Threads: events and every call here run on the main thread, except that each dependency
// check runs on a worker thread of its own and calls its completion there. A completion may
// use only `defaultApp`, `createApp`, an AppSlot and the log's `write`. The destructor lets
// held checks go and joins every worker, so the engine shuts down cleanly. In the browser
// (built without threads) a check waits in a queue instead and completes on the main thread at
// the end of the frame it was started in (or when released, once held).
#include "engine/core/engine_module.hpp"
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/analytics_sdk/analytics_app.hpp"
#include "engine/analytics_sdk/analytics_event.hpp"
#include "engine/analytics_sdk/dependency_status.hpp"
#include "engine/analytics_sdk/event_journal.hpp"

namespace hd {

class Clock;
class Log;

class AnalyticsService : public EngineModule {
 public:
  using DependencyCallback = std::function<void(DependencyStatus)>;

  AnalyticsService(const Clock& clock, Log& log);
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // The SDK's log-event operation: one event, at once, exactly this name.
  void logEvent(std::string name);
  // The engine's custom-event service: likewise, marked as the custom channel.
  void customEvent(std::string name);

  // Starts the check on a new worker thread and returns at once; `onComplete` runs on that
  // worker with the status (the one `setDependencyStatus` named when the check started).
  // A completion that throws is logged, never taken further.
  void checkAndFixDependenciesAsync(DependencyCallback onComplete);
  // The SDK's default app instance. Any thread.
  const AnalyticsApp& defaultApp() const { return defaultApp_; }
  // A newly created app instance, kept until shutdown. Any thread.
  const AnalyticsApp& createApp();

  // ---- the stand-in's own face ----
  EventJournal& journal() { return journal_; }
  const std::vector<AnalyticsEvent>& events() const { return journal_.events(); }
  void clearEvents() { journal_.clear(); }
  // What checks started from now on report (default Available).
  void setDependencyStatus(DependencyStatus status) { nextStatus_ = status; }
  // While held, started checks wait on their worker before completing.
  void holdDependencyChecks();
  void releaseDependencyChecks();
  // Blocks until every started check has completed and joins their workers; what the
  // completions wrote is visible to the caller afterwards. Lets held checks go first.
  void waitForDependencyChecks();
  int dependencyChecksStarted() const { return checksStarted_; }
  // Completes the queued checks where there are no worker threads (the browser).
  void afterLateUpdate() override;
  // Apps made by createApp so far. Any thread.
  std::size_t createdApps() const;

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void joinFinished();
  void complete(const DependencyCallback& onComplete, DependencyStatus status);

  EventJournal journal_;
  Log& log_;
  const AnalyticsApp defaultApp_{"default"};
  DependencyStatus nextStatus_ = DependencyStatus::Available;
  int checksStarted_ = 0;
  std::vector<Worker> workers_;  // main thread only
  std::vector<std::pair<DependencyStatus, DependencyCallback>> queued_;  // without threads

  mutable std::mutex mutex_;  // guards held_ and createdApps_
  std::condition_variable released_;
  bool held_ = false;
  std::deque<AnalyticsApp> createdApps_;  // a deque: apps handed out never move
};

}  // namespace hd
