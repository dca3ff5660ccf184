/*
 * Runs the reflect function of both analytics behaviours in turn.
 */
#include "analytics/AnalyticsTypes.hpp"

#include "analytics/AnalyticsManager.hpp"
#include "analytics/FirebaseAnalytics.hpp"

void registerAnalyticsTypes() {
  AnalyticsManager::reflect();
  FirebaseAnalytics::reflect();
}
