#pragma once
// What the desktop front end sets up alike for play and for screenshots.
#include <filesystem>

#include "engine/platform/desktop/desktop_session.hpp"

namespace hd {
class Engine;
}

namespace app {

struct PlayOptions;

// The window and drawing options for a play of `options`.
hd::platform::DesktopOptions desktopOptions(const PlayOptions& options, bool offscreen);
// The sandbox ad network as a desktop player meets it: full-screen ads stay until closed, a
// rewarded ad grants its reward after a countdown, and the stored publisher cap keeps the
// ads the player did not ask for apart.
void useDesktopAds(hd::Engine& engine);

}  // namespace app
