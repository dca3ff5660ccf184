#pragma once
// The headless front end of the autoplay bot: a fresh engine with an empty settings store (in
// memory, or a new folder), booted at the splash, driven frame by frame as fast as the machine
// allows with the bot deciding before each frame. `hearthday autoplay` and the benchmark run it.
// A level range that starts past level 0 plays from a store prepared as a player who cleared
// the levels before it would have it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/LevelCount.hpp"
#include "bot/frame_digest.hpp"
#include "bot/level_report.hpp"
#include "bot/menu_driver.hpp"

namespace hd {
class Engine;
class SettingsStore;
}

namespace game {

struct AutoplayOptions {
  int firstLevel = 0;
  int lastLevel = kLevelCount - 1;
  double frameTime = 1.0 / 60;
  std::filesystem::path folder;  // empty: the settings store lives in memory
  std::uint64_t seed = 1;
  double gameSecondsLimit = 4 * 3600;
  std::ostream* trace = nullptr;  // when set: the bot's routes and stuck moments
  // A front end with its own paced frame loop (the window): it plays the engine's frames and
  // calls `botFrame` before each one, stopping when it answers false. Without one the story
  // runs headless, as fast as the machine allows.
  std::function<void(hd::Engine&, const std::function<bool()>& botFrame)> frameLoop;
};

struct AutoplayOutcome {
  bool ok = false;
  std::string failure;            // why not
  std::vector<LevelResult> levels;
  FrameDigest digest;
  double gameSeconds = 0;         // unscaled game time played
  double wallSeconds = 0;
  std::uint64_t frames = 0;
  int cleared = 0, coins = 0;     // the stored progress at the end (with a folder, as a fresh open reads it)
  bool saved = true;              // the last flush of a folder's store succeeded
  int expectedCleared = 0, expectedCoins = 0;
  int adsClosed = 0;
  bool profileEntered = false;    // the first-run profile was typed in and saved
};

// A store as a player who cleared the levels before `first` has it (profile and privacy done,
// the count and the coins those levels paid); an empty store is left empty for level 0.
void prepareStore(hd::SettingsStore& store, int first, const Profile& profile);

// "5" or "3-7" as the first and last level; nullopt when it is neither (the range is not checked).
std::optional<std::pair<int, int>> parseLevelRange(std::string_view text);

// Checks the options; "" or what is wrong with them.
std::string checkOptions(const AutoplayOptions& options);

inline constexpr int kCoinsPerLevel = 450;  // what a level's first completion pays

// Plays the levels; a line per level goes to `progress` when one is given.
AutoplayOutcome playStory(const AutoplayOptions& options, std::ostream* progress);

// Plays, then prints the table per level, the stored progress, the frame-time digest and the
// verdict. Returns the exit status: 0 only when every level's completion panel was reached and
// the store reads the count and coins it should.
int runAutoplayHeadless(const AutoplayOptions& options, std::ostream& out);
// Its two halves, for a front end that plays the frames itself: the first line, and the
// report after the story (returning the exit status).
void printHeader(const AutoplayOptions& options, std::ostream& out);
int printOutcome(const AutoplayOutcome& r, std::ostream& out);

}  // namespace game
