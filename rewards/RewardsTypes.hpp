#pragma once
// Registers the game classes of the rewards part of the game (daily rewards, rate-us prompt)
// with the reflection tables; game::registerGameTypes() calls it. Safe to call more than once.
void registerRewardsTypes();
