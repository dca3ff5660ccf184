#pragma once
// Registers the fortune wheel's classes with the reflection tables; called from
// game::registerGameTypes().
void registerWheelTypes();
