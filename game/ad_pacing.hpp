#pragma once
// The desktop build's pacing of full-screen ads: the publisher cap it asks the ad network for,
// read from the stored setting "FullScreenAdCapSeconds" (120 unless the player's store says
// otherwise; 0 lifts the cap). Scenario scripts and tests never call this: they start uncapped.
namespace hd {
class Engine;
}

namespace game {

// The stored cap in seconds; a negative stored value is logged and the default used.
double storedFullScreenAdCap(hd::Engine& engine);
// Sets the engine's ad network to the stored cap.
void applyStoredAdPacing(hd::Engine& engine);

}  // namespace game
