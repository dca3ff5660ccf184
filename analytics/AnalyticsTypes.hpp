#pragma once
// Registers the analytics facade's classes with the reflection tables; game::registerGameTypes calls it.
void registerAnalyticsTypes();
