/*
 * Plays a stretch of the story with the bot on a real engine and checks the outcome against the
 * saved progress. `start` builds the engine, store, graph and bot; while `goesOn` holds, the
 * caller uses `step`, or `decide` when it runs the engine's frame itself; `finish` then gathers
 * the figures and gives the verdict. The store's counts read before play are the base for what
 * `finish` expects.
 */
#include "bot/story_run.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/modules/engine_modules.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/sqlite_settings_backend.hpp"
#include "frontend/SettingsKeys.hpp"
#include "game/game_setup.hpp"

namespace game {

namespace {

double micros(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

}  // namespace

StoryRun::StoryRun(const AutoplayOptions& options, std::ostream* progress) : options_(options), progress_(progress) {}

StoryRun::~StoryRun() = default;

// On failure the reason is left in `out_` and the bot is not made, which is how `goesOn` and
// `finish` know that nothing was played.
bool StoryRun::start() {
  if (std::string bad = checkOptions(options_); !bad.empty()) {
    out_.failure = bad;
    return false;
  }
  registerGameTypes();
  hd::resetProcessState();
  hd::EngineConfig cfg;
  cfg.echoLogToStderr = false;
  cfg.seed = options_.seed;
  // The store is opened before the engine and its log exist, so its messages are caught here and
  // written to the engine's log once that has its file.
  hd::Log openingLog;
  if (!options_.folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.folder, ec);
    if (ec) {
      out_.failure = fmt::format("cannot make the folder {}: {}", options_.folder.string(), ec.message());
      return false;
    }
    cfg.settings = hd::SettingsStore::openFile(options_.folder / "settings.db", openingLog);
  }
  engine_ = hd::makeEngine(cfg);
  if (!options_.folder.empty()) engine_->log().openFile(options_.folder / "hearthday.log");
  for (const hd::LogLine& line : openingLog.captured()) engine_->log().write(line.level, line.text);
  // Any content error ends the start, and the first one is the one reported.
  for (const auto& err : prepareEngine(*engine_)) {
    out_.failure = "the content could not be read: " + err.describe();
    return false;
  }
  try {
    graph_ = NavGraph::load(contentDir() / "navigation" / "gameplay.json");
  } catch (const std::runtime_error& err) {
    out_.failure = err.what();
    return false;
  }
  plan_.firstLevel = options_.firstLevel;
  plan_.lastLevel = options_.lastLevel;
  plan_.trace = options_.trace;
  // Must come before the two counts are read, so that whatever it changes in the store is part of
  // the base and not taken for the bot's earnings.
  prepareStore(engine_->settings(), plan_.firstLevel, plan_.profile);
  clearedBefore_ = keys::Level_Cleared_Count.get();
  coinsBefore_ = keys::Coins.get();
  // The bot closes the sample ads itself, as a player taps their close control.
  engine_->service<hd::AdsService>().sandbox().autoClose = false;
  if (std::string error = engine_->scenes().loadNow(kBootScene); !error.empty()) {
    out_.failure = "cannot boot: " + error;
    return false;
  }
  // The bot keeps a reference to the graph but its own copy of the plan, so the plan must be
  // complete by now and the graph must outlive the bot.
  bot_ = std::make_unique<StoryDriver>(graph_, plan_);
  const int total = plan_.lastLevel - plan_.firstLevel + 1;
  // The bot stores a result before it calls this, so the size is already this level's place in the
  // run: levels 2 to 4 report 1, 2 and 3 of 3.
  bot_->onLevelDone = [this, total](const LevelResult& r) {
    if (progress_) *progress_ << ReportTable::progressLine(r, int(bot_->results().size()), total) << std::endl;
  };
  // The clock starts after the boot, so loading is not part of the wall time.
  wallStart_ = Clock::now();
  return true;
}

// Safe to ask after a failed start, when it is simply false. The limit is in game time, not wall
// time.
bool StoryRun::goesOn() const {
  return bot_ && !bot_->finished() && !bot_->failed() && engine_->time().unscaledTime <= options_.gameSecondsLimit;
}

// Only the bot's half of a frame: the caller must advance the engine itself afterwards. Calling
// `step` as well would let the bot act twice in one frame.
void StoryRun::decide() {
  const auto t0 = Clock::now();
  bot_->frame();
  out_.digest.addDecision(micros(t0, Clock::now()));
}

// The bot goes first, so the engine's frame sees the input it has just written. The two are timed
// apart, and the digest takes the engine's time before the bot's.
void StoryRun::step() {
  const auto t0 = Clock::now();
  bot_->frame();
  const auto t1 = Clock::now();
  engine_->frame(options_.frameTime);
  const auto t2 = Clock::now();
  out_.digest.add(micros(t1, t2), micros(t0, t1));
}

const AutoplayOutcome& StoryRun::finish() {
  if (!bot_) return out_;
  out_.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart_).count();
  out_.gameSeconds = engine_->time().unscaledTime;
  out_.frames = engine_->time().frameCount;
  out_.levels = bot_->results();
  out_.adsClosed = bot_->adsClosed();
  out_.profileEntered = bot_->profileEntered();
  // Flushed before the file is opened again below, so that the second reading can see the last
  // changes.
  out_.saved = engine_->settings().flush();
  if (options_.folder.empty()) {
    out_.cleared = keys::Level_Cleared_Count.get();
    out_.coins = keys::Coins.get();
  } else {
    // What the folder holds, not the running store's memory: a save that failed shows here.
    hd::Log checkLog;
    checkLog.setEchoToStderr(false);
    hd::SqliteSettingsBackend::Options readOnly;
    // Read-only, since the running engine still has its own store on the same file.
    readOnly.readOnly = true;
    hd::SettingsStore stored(hd::SqliteSettingsBackend::open(options_.folder / "settings.db", checkLog, readOnly),
                             checkLog);
    out_.cleared = stored.getInt(keys::Level_Cleared_Count.name);
    out_.coins = stored.getInt(keys::Coins.name);
  }
  // Each level played for the first time raises the count by one and pays its coins.
  int firstTimes = 0;
  // Levels below the old count were cleared before and earn nothing. With a count of 3 and levels
  // 1 to 5 played, only 3, 4 and 5 are new, so 6 are expected, with three levels' coins on top.
  for (int level = plan_.firstLevel; level <= plan_.lastLevel; ++level) firstTimes += level >= clearedBefore_ ? 1 : 0;
  out_.expectedCleared = clearedBefore_ + firstTimes;
  out_.expectedCoins = coinsBefore_ + firstTimes * kCoinsPerLevel;

  const int total = plan_.lastLevel - plan_.firstLevel + 1;
  // Checked from cause to effect, because a bot that stopped early also leaves too few panels and
  // wrong counts; the first match gives the most telling message. `ok` is set only when none
  // applies.
  if (bot_->failed()) {
    out_.failure = bot_->failure();
  } else if (!bot_->finished()) {
    out_.failure = fmt::format("{} s of game time went by before the story was done; the bot was at: {}",
                               options_.gameSecondsLimit, bot_->where());
  } else if (int(out_.levels.size()) != total) {
    out_.failure = fmt::format("{} completion panels of {} were reached", out_.levels.size(), total);
  } else if (!out_.saved) {
    out_.failure = fmt::format("the progress could not be saved in {} (its hearthday.log says why); a fresh open "
                               "reads Level_Cleared_Count {} and Coins {}",
                               options_.folder.string(), out_.cleared, out_.coins);
  } else if (out_.cleared != out_.expectedCleared || out_.coins != out_.expectedCoins) {
    out_.failure = fmt::format("the store reads Level_Cleared_Count {} and Coins {}; expected {} and {}", out_.cleared,
                               out_.coins, out_.expectedCleared, out_.expectedCoins);
  } else {
    out_.ok = true;
  }
  return out_;
}

}  // namespace game
