/*
 * Drains the store's notices into a queue and shows the oldest once no toast is up.
 */
#include "engine/toast/store_notices.hpp"

#include "engine/settings/settings_store.hpp"
#include "engine/toast/toast.hpp"

namespace hd {

void StoreNotices::afterLateUpdate() {
  for (std::string& notice : store_.takeNotices()) waiting_.push_back(std::move(notice));
  // show() would replace a toast still on screen, so the queue waits.
  if (waiting_.empty() || toast_.current()) return;
  toast_.show(std::move(waiting_.front()), Toast::kMaxSeconds, ToastPosition::Top);
  waiting_.pop_front();
}

}  // namespace hd
