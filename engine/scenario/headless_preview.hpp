#pragma once
// `hearthday --headless`: boots the game in a fresh engine, runs a few seconds of frames and
// prints what the player would see (the active scene and the texts of the labels on show)
// whenever it changes. A smoke test of the game's start that needs no window.
#include <iosfwd>

#include "engine/scenario/scenario_runner.hpp"

namespace hd {

// Returns the process exit status: 0 when the game booted and ran.
int runHeadlessPreview(const ScenarioSetup& setup, double seconds, std::ostream& out);

}  // namespace hd
