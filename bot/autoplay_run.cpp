/*
 * Runs one autoplay session from options to exit status. The options come from a parsed level
 * range and are checked separately, since playing does not validate them itself. A StoryRun then
 * does the work: it is started, advanced until it says it is over, and finished to give the
 * outcome. The frames come either from a loop here or from the caller's own loop, which gets a
 * callback for the bot's part. The outcome is printed afterwards and turned into 0 or 1.
 */
#include "bot/autoplay_run.hpp"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/sqlite_settings_backend.hpp"
#include "frontend/LevelCount.hpp"
#include "frontend/SettingsKeys.hpp"
#include "bot/nav_graph.hpp"
#include "bot/story_driver.hpp"
#include "bot/story_run.hpp"
#include "game/game_setup.hpp"
#include "engine/modules/engine_modules.hpp"

namespace game {

namespace {

// Accepts the text only when the number uses all of it, so "7x", " 7" and "" give nullopt, as does
// a value too large for int.
std::optional<int> wholeNumber(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

// For first = 3 the store gets a cleared count of 3 and 3 * 450 = 1350 coins. The batch is
// declared before the writes so that its lifetime spans all of them.
void prepareStore(hd::SettingsStore& store, int first, const Profile& profile) {
  if (first <= 0) return;
  hd::SettingsBatch batch(store);
  store.setText(keys::UserName.name, "Name: " + profile.name);
  store.setInt(keys::UserAge.name, profile.age);
  store.setInt(keys::Age.name, 1);
  store.setInt(keys::Check.name, 1);
  store.setInt(keys::Level_Cleared_Count.name, first);
  store.setInt(keys::Coins.name, first * kCoinsPerLevel);
}

// Splits at the first dash, so "3-7" gives {3, 7}, while "-3" fails on its empty left half and
// "3-7-9" on its right half "7-9". A reversed "7-3" parses and is left for checkOptions to refuse.
std::optional<std::pair<int, int>> parseLevelRange(std::string_view text) {
  const auto dash = text.find('-');
  if (dash == std::string_view::npos) {
    const auto one = wholeNumber(text);
    if (!one) return std::nullopt;
    return std::pair{*one, *one};
  }
  const auto first = wholeNumber(text.substr(0, dash));
  const auto last = wholeNumber(text.substr(dash + 1));
  if (!first || !last) return std::nullopt;
  return std::pair{*first, *last};
}

std::string checkOptions(const AutoplayOptions& o) {
  if (o.firstLevel < 0 || o.lastLevel >= kLevelCount || o.firstLevel > o.lastLevel)
    return fmt::format("the levels must be a range within 0-{} (got {}-{})", kLevelCount - 1, o.firstLevel, o.lastLevel);
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(o.frameTime > 0 && o.frameTime <= 0.1)) return fmt::format("the frame time must be over 0 and at most 0.1 s");
  if (!o.folder.empty()) {
    // The error_code overload does not throw; a failed lookup counts as "no store there".
    std::error_code ec;
    if (std::filesystem::exists(o.folder / "settings.db", ec))
      return fmt::format("{} already holds a settings store; autoplay starts from an empty one, so give a new folder",
                         o.folder.string());
  }
  return "";
}

AutoplayOutcome playStory(const AutoplayOptions& options, std::ostream* progress) {
  StoryRun run(options, progress);
  // A failed start returns its outcome as it stands, without finish().
  if (!run.start()) return run.outcome();
  if (options.frameLoop) {
    // The front end paces the frames; only the bot's own decisions are timed here.
    options.frameLoop(run.engine(), [&] {
      // Asked before deciding, so the bot makes no decision in a frame after the story has ended.
      if (!run.goesOn()) return false;
      run.decide();
      return true;
    });
  } else {
    while (run.goesOn()) run.step();
  }
  return run.finish();
}

void printHeader(const AutoplayOptions& options, std::ostream& out) {
  out << fmt::format("autoplay: levels {}-{}, frame time {:.4f} s, settings {}\n", options.firstLevel,
                     options.lastLevel, options.frameTime,
                     options.folder.empty() ? std::string("in memory") : "in " + options.folder.string());
}

int printOutcome(const AutoplayOutcome& r, std::ostream& out) {
  if (!r.levels.empty()) {
    out << '\n';
    ReportTable::print(r.levels, out);
    for (const LevelResult& level : r.levels)
      for (const std::string& note : level.notes) out << fmt::format("note, level {}: {}\n", level.level, note);
  }
  // With no frames played there is no progress or timing worth printing, only the verdict.
  if (r.frames > 0) {
    if (r.profileEntered) out << "\nfirst run: a name and an age entered on the profile panel, the privacy policy accepted";
    out << fmt::format("\nstored progress: Level_Cleared_Count {} (expected {}), Coins {} (expected {})\n", r.cleared,
                       r.expectedCleared, r.coins, r.expectedCoins);
    out << fmt::format("{:.1f} s of game time in {} frames took {:.2f} s: {:.0f} times real time; {} sample ads closed\n",
                       r.gameSeconds, r.frames, r.wallSeconds, r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0.0,
                       r.adsClosed);
    r.digest.print(out);
  }
  if (r.ok) {
    out << "autoplay passed\n";
    return 0;
  }
  out << "autoplay FAILED: " << r.failure << '\n';
  return 1;
}

int runAutoplayHeadless(const AutoplayOptions& options, std::ostream& out) {
  printHeader(options, out);
  return printOutcome(playStory(options, &out), out);
}

}  // namespace game
