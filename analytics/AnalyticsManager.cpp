/*
 * Builds an event name from a fixed prefix or a number and hands it straight to the analytics
 * service, looked up afresh for each event. Nothing is queued or stored here; the only state is
 * the static instance pointer, set at start and cleared on destruction.
 */
#include "analytics/AnalyticsManager.hpp"

#include "engine/analytics_sdk/analytics_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

using hd::engine;

namespace {

void send(std::string name) { engine().service<hd::AnalyticsService>().logEvent(std::move(name)); }

}  // namespace

// The behaviour started last wins: a second one replaces the first without a check.
void AnalyticsManager::start() { instance = this; }

// A facade that is gone must not be reached through the pointer.
void AnalyticsManager::onDestroy() {
  // An older behaviour destroyed after a newer one has started must leave the newer one's pointer
  // alone.
  if (instance == this) instance = nullptr;
}

void AnalyticsManager::ADS(std::string val) { send("ADS_" + val); }

void AnalyticsManager::MainMenu(std::string val) { send("MainMenu_" + val); }

void AnalyticsManager::Garage(std::string val) { send("Garage_" + val); }

// No separator is added, so the caller puts it in the name: "Level_" and 5 send "Level_5", while
// "Level" and 5 send "Level5".
void AnalyticsManager::Levels(std::string name, std::int32_t Level) { send(name + std::to_string(Level)); }

void AnalyticsManager::test(std::string name) { send(name + "1"); }

void AnalyticsManager::SendCustomMessage(std::string name) { send(std::move(name)); }

void AnalyticsManager::KWAnalyticsEvent(std::string name, std::int32_t levelNumber) {
  engine().service<hd::AnalyticsService>().customEvent(name + std::to_string(levelNumber));
}

void AnalyticsManager::reflect() {
  hd::TypeRegistry::global()
      .add<AnalyticsManager>("AnalyticsManager")
      .base<hd::Component>()
      .staticField("instance", &AnalyticsManager::instance)
      .method("ADS", &AnalyticsManager::ADS)
      .method("MainMenu", &AnalyticsManager::MainMenu)
      .method("Garage", &AnalyticsManager::Garage)
      .method("Levels", &AnalyticsManager::Levels)
      .method("test", &AnalyticsManager::test)
      .method("SendCustomMessage", &AnalyticsManager::SendCustomMessage)
      .method("KWAnalyticsEvent", &AnalyticsManager::KWAnalyticsEvent);
}
