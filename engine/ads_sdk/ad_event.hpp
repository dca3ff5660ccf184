#pragma once
// An ad event the game attaches handlers to (`ad->onAdClicked += ...`). Every handler
// attached runs, in the order attached; raising works on a copy, so a handler may attach,
// clear or destroy the ad it belongs to.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace hd {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  AdEvent& operator+=(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
    return *this;
  }
  void clear() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }

  void raise(const Args&... args) const {
    std::vector<Handler> copy = handlers_;
    for (const Handler& h : copy) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace hd
