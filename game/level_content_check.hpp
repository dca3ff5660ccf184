#pragma once
// Rules of the gameplay scene's content that the loader cannot know: every scene reference of
// the task controller is set, the level manager has an object, a start and an opening line for
// every level, every level object starts with its first marker and footstep guide shown, and
// every trigger volume in a level carries a tag the task table knows.
#include <string>
#include <vector>

namespace hd {
class Engine;
}

namespace game {

// Problems of the loaded gameplay scene, one line each; empty when the content is sound.
std::vector<std::string> checkLevelContent(hd::Engine& engine);

}  // namespace game
