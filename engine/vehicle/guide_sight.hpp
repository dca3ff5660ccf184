#pragma once
// Whether the player can see where to go: a footstep guide on show, or an arrow of its trail,
// inside a camera's picture and not hidden behind scenery. What stands in the way counts
// unless a camera has faded it or it is a body (the player, a car), which moves on.
#include <string>
#include <vector>

namespace hd {

class GameObject;

// The names of the shown guides (a trail arrow by its guide's name) that the camera on
// `cameraObject` sees with a picture `aspect` wide per unit of height; the middle 90% counts.
std::vector<std::string> guidesInSight(const GameObject& cameraObject, float aspect = 16.0f / 9.0f);

}  // namespace hd
