#pragma once
// `hearthday --headless`: boots the game in a fresh engine, runs a few seconds of frames and
// prints what the player would see (the active scene and the texts of the labels on show)
// whenever it changes. A smoke test of the game's start that needs no window.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <vector>

#include "engine/scenario/scenario_runner.hpp"
#include "engine/services/log.hpp"

namespace hd {

class SettingsStore;

struct PreviewOptions {
  double seconds = 3;
  std::int64_t frames = 0;                  // over 0: this many frames of 1/60 s instead of `seconds`
  std::shared_ptr<SettingsStore> settings;  // nullptr: a fresh in-memory store
  std::filesystem::path logFile;            // empty: no log file
  std::vector<LogLine> openingLines;        // logged before the engine was made (opening the store)
};

// Returns the process exit status: 0 when the game booted and ran.
int runHeadlessPreview(const ScenarioSetup& setup, const PreviewOptions& options, std::ostream& out);

}  // namespace hd
