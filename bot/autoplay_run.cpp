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
#include "game/game_setup.hpp"
#include "engine/modules/engine_modules.hpp"

namespace game {

namespace {

constexpr int kCoinsPerLevel = 450;  // what a level's first completion pays
using Clock = std::chrono::steady_clock;

double micros(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

std::optional<int> wholeNumber(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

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
  if (!(o.frameTime > 0 && o.frameTime <= 0.1)) return fmt::format("the frame time must be over 0 and at most 0.1 s");
  if (!o.folder.empty()) {
    std::error_code ec;
    if (std::filesystem::exists(o.folder / "settings.db", ec))
      return fmt::format("{} already holds a settings store; autoplay starts from an empty one, so give a new folder",
                         o.folder.string());
  }
  return "";
}

AutoplayOutcome playStory(const AutoplayOptions& options, std::ostream* progress) {
  AutoplayOutcome out;
  if (std::string bad = checkOptions(options); !bad.empty()) {
    out.failure = bad;
    return out;
  }
  registerGameTypes();
  hd::resetProcessState();
  hd::EngineConfig cfg;
  cfg.echoLogToStderr = false;
  cfg.seed = options.seed;
  hd::Log openingLog;
  if (!options.folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.folder, ec);
    if (ec) {
      out.failure = fmt::format("cannot make the folder {}: {}", options.folder.string(), ec.message());
      return out;
    }
    cfg.settings = hd::SettingsStore::openFile(options.folder / "settings.db", openingLog);
  }
  auto engine = hd::makeEngine(cfg);
  if (!options.folder.empty()) engine->log().openFile(options.folder / "hearthday.log");
  for (const hd::LogLine& line : openingLog.captured()) engine->log().write(line.level, line.text);
  for (const auto& err : prepareEngine(*engine)) {
    out.failure = "the content could not be read: " + err.describe();
    return out;
  }
  NavGraph graph;
  try {
    graph = NavGraph::load(contentDir() / "navigation" / "gameplay.json");
  } catch (const std::runtime_error& err) {
    out.failure = err.what();
    return out;
  }
  StoryPlan plan;
  plan.firstLevel = options.firstLevel;
  plan.lastLevel = options.lastLevel;
  plan.trace = options.trace;
  prepareStore(engine->settings(), plan.firstLevel, plan.profile);
  const int clearedBefore = keys::Level_Cleared_Count.get();
  const int coinsBefore = keys::Coins.get();
  // The bot closes the sample ads itself, as a player taps their close control.
  engine->service<hd::AdsService>().sandbox().autoClose = false;
  if (std::string error = engine->scenes().loadNow(kBootScene); !error.empty()) {
    out.failure = "cannot boot: " + error;
    return out;
  }

  StoryDriver bot(graph, plan);
  const int total = plan.lastLevel - plan.firstLevel + 1;
  bot.onLevelDone = [&](const LevelResult& r) {
    if (progress) *progress << ReportTable::progressLine(r, int(bot.results().size()), total) << std::endl;
  };
  const auto wallStart = Clock::now();
  const auto storyGoesOn = [&] {
    return !bot.finished() && !bot.failed() && engine->time().unscaledTime <= options.gameSecondsLimit;
  };
  if (options.frameLoop) {
    // The front end paces the frames; only the bot's own decisions are timed here.
    options.frameLoop(*engine, [&] {
      if (!storyGoesOn()) return false;
      const auto t0 = Clock::now();
      bot.frame();
      out.digest.addDecision(micros(t0, Clock::now()));
      return true;
    });
  } else {
    while (storyGoesOn()) {
      const auto t0 = Clock::now();
      bot.frame();
      const auto t1 = Clock::now();
      engine->frame(options.frameTime);
      const auto t2 = Clock::now();
      out.digest.add(micros(t1, t2), micros(t0, t1));
    }
  }
  out.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
  out.gameSeconds = engine->time().unscaledTime;
  out.frames = engine->time().frameCount;
  out.levels = bot.results();
  out.adsClosed = bot.adsClosed();
  out.profileEntered = bot.profileEntered();
  out.saved = engine->settings().flush();
  if (options.folder.empty()) {
    out.cleared = keys::Level_Cleared_Count.get();
    out.coins = keys::Coins.get();
  } else {
    // What the folder holds, not the running store's memory: a save that failed shows here.
    hd::Log checkLog;
    checkLog.setEchoToStderr(false);
    hd::SqliteSettingsBackend::Options readOnly;
    readOnly.readOnly = true;
    hd::SettingsStore stored(hd::SqliteSettingsBackend::open(options.folder / "settings.db", checkLog, readOnly),
                             checkLog);
    out.cleared = stored.getInt(keys::Level_Cleared_Count.name);
    out.coins = stored.getInt(keys::Coins.name);
  }
  // Each level played for the first time raises the count by one and pays its coins.
  int firstTimes = 0;
  for (int level = plan.firstLevel; level <= plan.lastLevel; ++level) firstTimes += level >= clearedBefore ? 1 : 0;
  out.expectedCleared = clearedBefore + firstTimes;
  out.expectedCoins = coinsBefore + firstTimes * kCoinsPerLevel;

  if (bot.failed()) {
    out.failure = bot.failure();
  } else if (!bot.finished()) {
    out.failure = fmt::format("{} s of game time went by before the story was done; the bot was at: {}",
                              options.gameSecondsLimit, bot.where());
  } else if (int(out.levels.size()) != total) {
    out.failure = fmt::format("{} completion panels of {} were reached", out.levels.size(), total);
  } else if (!out.saved) {
    out.failure = fmt::format("the progress could not be saved in {} (its hearthday.log says why); a fresh open "
                              "reads Level_Cleared_Count {} and Coins {}",
                              options.folder.string(), out.cleared, out.coins);
  } else if (out.cleared != out.expectedCleared || out.coins != out.expectedCoins) {
    out.failure = fmt::format("the store reads Level_Cleared_Count {} and Coins {}; expected {} and {}", out.cleared,
                              out.coins, out.expectedCleared, out.expectedCoins);
  } else {
    out.ok = true;
  }
  return out;
}

int runAutoplayHeadless(const AutoplayOptions& options, std::ostream& out) {
  out << fmt::format("autoplay: levels {}-{}, frame time {:.4f} s, settings {}\n", options.firstLevel,
                     options.lastLevel, options.frameTime,
                     options.folder.empty() ? std::string("in memory") : "in " + options.folder.string());
  const AutoplayOutcome r = playStory(options, &out);
  if (!r.levels.empty()) {
    out << '\n';
    ReportTable::print(r.levels, out);
    for (const LevelResult& level : r.levels)
      for (const std::string& note : level.notes) out << fmt::format("note, level {}: {}\n", level.level, note);
  }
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

}  // namespace game
