#pragma once
// `hearthday autoplay`: the whole story (or a range of levels) played by the autoplay bot
// (bot/), headless or in the window (--window), with a table per level and the
// frame-time digest at the end.
#include "app/app_modes.hpp"
#include "bot/autoplay_run.hpp"

namespace CLI {
class App;
}

namespace app {

Subcommand addAutoplayCommand(CLI::App& cli);

// Plays with these options and prints the report to standard output; the exit status (2 when
// the options are wrong).
int runAutoplay(const game::AutoplayOptions& options);
// The same in the desktop window (exit status 3 when no window can be opened).
int runAutoplayWindow(game::AutoplayOptions options);

}  // namespace app
