#pragma once
// The analytics facade's companion: at its start it asks the analytics SDK to check and fix
// its platform dependencies and, once that reports them available, keeps the SDK's app
// instance in `app`. The check completes on a worker thread, which writes only `app` (a
// shared atomic cell) and the log. Events never wait for it: AnalyticsManager sends without
// looking at `app`.
#include "engine/analytics_sdk/analytics_app.hpp"
#include "engine/core/behaviour.hpp"

class FirebaseAnalytics : public hd::Behaviour {
 public:
  // Empty until the dependency check has succeeded.
  hd::AppSlot app;

  FirebaseAnalytics() { wantsUpdate_ = false; }
  void start() override;

  static void reflect();
};
