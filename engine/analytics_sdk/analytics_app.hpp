#pragma once
// The analytics SDK's app instance, and the shared cell a caller keeps it in. The cell is
// written by the dependency check's completion on a worker thread and read on the main
// thread, so it is one atomic pointer shared between the two (the completion keeps its own
// copy, so a caller that is gone before the check completes leaves nothing dangling).
#include <atomic>
#include <memory>
#include <string>

namespace hd {

// Owned by the AnalyticsService; lives as long as it does.
struct AnalyticsApp {
  std::string name;
};

class AppSlot {
 public:
  AppSlot() : cell_(std::make_shared<std::atomic<const AnalyticsApp*>>(nullptr)) {}
  // Copies share one cell.
  const AnalyticsApp* get() const { return cell_->load(std::memory_order_acquire); }
  void set(const AnalyticsApp* app) { cell_->store(app, std::memory_order_release); }
  bool empty() const { return get() == nullptr; }

 private:
  std::shared_ptr<std::atomic<const AnalyticsApp*>> cell_;
};

}  // namespace hd
