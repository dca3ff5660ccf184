#include "analytics/FirebaseAnalytics.hpp"

#include <fmt/format.h>

#include "engine/analytics_sdk/analytics_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/services/log.hpp"

using hd::engine;

void FirebaseAnalytics::start() {
  hd::AnalyticsService& sdk = engine().service<hd::AnalyticsService>();
  hd::Log& log = engine().log();
  // Read here on the main thread: the completion touches nothing of the engine but the log.
  const bool inEditor = engine().app().isEditor;
  // The SDK joins its workers before it and the log go, so both references outlive the
  // completion; `app` is captured by value, sharing the cell with this behaviour.
  sdk.checkAndFixDependenciesAsync([&sdk, &log, inEditor, slot = app](hd::DependencyStatus status) mutable {
    if (status != hd::DependencyStatus::Available) {
      log.write(hd::LogLevel::Error,
                fmt::format("Could not resolve all analytics dependencies: {}", hd::dependencyStatusName(status)));
      return;
    }
    slot.set(inEditor ? &sdk.createApp() : &sdk.defaultApp());
  });
}

void FirebaseAnalytics::reflect() {
  hd::TypeRegistry::global().add<FirebaseAnalytics>("FirebaseAnalytics").base<hd::Component>();
}
