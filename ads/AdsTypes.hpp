#pragma once
// Registers the game classes of this part of the game with the reflection tables.
void registerAdsTypes();
