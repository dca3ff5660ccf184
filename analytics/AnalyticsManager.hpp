#pragma once
// The analytics facade: turns calls into events with fixed name prefixes and sends them at
// once, without parameters, to the analytics SDK (one operation goes to the engine's
// custom-event service instead). Callers reach it through `AnalyticsManager::instance`,
// set at its start, and skip the event while that is empty; the banner waterfalls send
// their steps through `ADS`, and scene controls may bind the one-text operations.
#include <cstdint>
#include <string>

#include "engine/core/behaviour.hpp"

class AnalyticsManager : public hd::Behaviour {
 public:
  static inline AnalyticsManager* instance = nullptr;

  AnalyticsManager() { wantsUpdate_ = false; }
  void start() override;
  void onDestroy() override;

  // "ADS_" + val
  void ADS(std::string val);
  // "MainMenu_" + val
  void MainMenu(std::string val);
  // "Garage_" + val
  void Garage(std::string val);
  // name + Level in decimal
  void Levels(std::string name, std::int32_t Level);
  // name + "1"
  void test(std::string name);
  // name unchanged
  void SendCustomMessage(std::string name);
  // name + levelNumber in decimal, to the engine's custom-event service
  void KWAnalyticsEvent(std::string name, std::int32_t levelNumber);

  static void reflect();
};
