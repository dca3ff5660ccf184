#pragma once
// What the settings store has to tell the player (progress set aside, saving off or failing)
// shown as toasts at the top, each in turn, the first as soon as the game runs.
#include <deque>
#include <string>

#include "engine/core/engine_module.hpp"

namespace hd {

class SettingsStore;
class Toast;

class StoreNotices : public EngineModule {
 public:
  StoreNotices(SettingsStore& store, Toast& toast) : store_(store), toast_(toast) {}
  void afterLateUpdate() override;

 private:
  SettingsStore& store_;
  Toast& toast_;
  std::deque<std::string> waiting_;
};

}  // namespace hd
