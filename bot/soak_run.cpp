/*
 * Runs the game without a player for a number of game hours and judges whether it piles up work or
 * memory. Each frame a scripted player acts first, steered by the engine's own clock, and then the
 * engine advances by one fixed step. A table row is printed per hour, and the verdict at the end
 * sets the return value.
 */
#include "bot/soak_run.hpp"

#include <unistd.h>

#include <fmt/format.h>

#include <fstream>
#include <memory>
#include <ostream>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/analytics_sdk/analytics_service.hpp"
#include "engine/core/engine.hpp"
#include "frontend/LevelCount.hpp"
#include "frontend/LoadingManager.hpp"
#include "frontend/SettingsKeys.hpp"
#include "game/game_setup.hpp"
#include "gameplay/Game_Play.hpp"
#include "engine/modules/engine_modules.hpp"

namespace game {

namespace {

// The second field of statm counts resident pages, hence the page size: with 4096-byte pages each
// one adds 4 KiB. Gives 0 if the file cannot be read.
long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::uintmax_t bytesOf(const std::filesystem::path& file) {
  std::error_code ec;
  auto n = std::filesystem::file_size(file, ec);
  return ec ? 0 : n;
}

// One player's trip every ten minutes: menu -> a level -> pause and resume -> home.
void playerStep(hd::Engine& e, int cycle, double minuteInCycle) {
  const std::string scene = e.scenes().activeSceneName();
  // The loading manager must exist before it can be asked for a scene. The cycle number picks the
  // level, wrapping round after the last one.
  if ((scene == "MainMenu" || scene == "Menu") && minuteInCycle < 1 && LoadingManager::instance) {
    keys::Levels.set(cycle % kLevelCount);
    // The pause falls in a window of 0.02 minutes, 1.2 s or 36 frames at 30 a second, rather than
    // at an exact time that no frame might hit.
    LoadingManager::instance->LoadScene("Gameplay");
  } else if (scene == "Gameplay" && minuteInCycle >= 6 && minuteInCycle < 6.02 && Game_Play::Game) {
    e.sendApplicationPause(true);
    e.sendApplicationPause(false);
    Game_Play::Game->OnClickFunction("Pause");
    Game_Play::Game->OnClickFunction("Home");
  }
}

}  // namespace

// Returns 2 for hours out of range, 1 when the boot fails or the run is not bounded, and 0 when it
// is.
int runSoak(const SoakOptions& options, std::ostream& out) {
  // Nothing played would read as "bounded".
  if (options.hours < 1 || options.hours > kMostSoakHours) {
    out << fmt::format("soak: the hours must be 1 to {}, not {}\n", kMostSoakHours, options.hours);
    return 2;
  }
  registerGameTypes();
  hd::resetProcessState();
  hd::EngineConfig cfg;
  cfg.echoLogToStderr = false;
  auto engine = hd::makeEngine(cfg);
  std::filesystem::create_directories(options.folder);
  const auto logFile = options.folder / "soak.log";
  const auto eventFile = options.folder / "soak-events.jsonl";
  // Files left by an earlier run go first, so the sizes in the table belong to this run alone.
  std::filesystem::remove(logFile);
  std::filesystem::remove(eventFile);
  engine->log().openFile(logFile, std::uintmax_t(1) << 40);  // one file, so its growth shows
  engine->service<hd::AnalyticsService>().journal().openFile(eventFile);
  prepareEngine(*engine);
  engine->service<hd::AdsService>().sandbox().defaultRule.fill = false;  // every ad unit fails
  if (std::string error = engine->scenes().loadNow(kBootScene); !error.empty()) {
    out << "cannot boot: " << error << '\n';
    return 1;
  }

  const double dt = options.frameTime;
  // Rounded to the nearest whole frame, since a quotient a hair under 108000 would otherwise lose
  // a frame to truncation.
  const long framesPerHour = long(3600 / dt + 0.5);
  const long hours = options.hours;
  std::size_t mostPending = 0;
  long sceneChanges = 0;
  std::string lastScene = engine->scenes().activeSceneName();
  long firstHourKiB = 0;
  out << "hour  frames    scene-loads  pending-calls  routines  resident-KiB  log-bytes   event-bytes\n";
  for (long h = 1; h <= hours; ++h) {
    for (long f = 0; f < framesPerHour; ++f) {
      const double minutes = engine->time().unscaledTime / 60.0;
      playerStep(*engine, int(minutes / 10), std::fmod(minutes, 10.0));
      engine->frame(dt);
      // Taken after every frame, because a peak between two hourly rows would not show in the
      // table.
      mostPending = std::max(mostPending, engine->invokes().pendingCount());
      if (engine->scenes().activeSceneName() != lastScene) {
        lastScene = engine->scenes().activeSceneName();
        ++sceneChanges;
      }
    }
    const long kib = residentKiB();
    // The baseline is taken after an hour of play, so what booting and the first level loads take
    // up is not counted as growth.
    if (h == 1) firstHourKiB = kib;
    out << fmt::format("{:>4}  {:>8}  {:>11}  {:>13}  {:>8}  {:>12}  {:>10}  {:>12}\n", h,
                       long(engine->time().frameCount), sceneChanges, engine->invokes().pendingCount(), engine->routines().count(), kib, bytesOf(logFile),
                       bytesOf(eventFile));
  }
  const long growth = residentKiB() - firstHourKiB;
  // Pending calls and memory alone decide, with 64 MiB of growth as the limit; the file sizes and
  // routines are there for the reader. A run of one hour has next to no growth to measure.
  const bool bounded = mostPending < 10000 && growth < 64 * 1024;
  out << fmt::format("most pending delayed calls at once: {}; resident memory after the first hour grew by {} KiB\n",
                     mostPending, growth);
  out << (bounded ? "bounded" : "NOT bounded") << '\n';
  return bounded ? 0 : 1;
}

}  // namespace game
