/*
 * Boots one scene in a new engine, steps it at a fixed frame time and prints a text snapshot
 * whenever it differs from the last one printed. Process-wide state is reset before the engine is
 * made. A failed boot or an exception returns 1 at once, skipping the error listing and the
 * settings flush at the end.
 */
#include "engine/scenario/headless_preview.hpp"

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/analytics_sdk/analytics_service.hpp"
#include "engine/analytics_sdk/event_journal.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/engine_types.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/scenario/script_lexer.hpp"
#include "engine/ui/text.hpp"
#include "engine/modules/engine_modules.hpp"

namespace hd {

namespace {

constexpr double kFrameTime = 1.0 / 60;

// What is on show: the scene, then "path: text" for every active label in scene order.
std::vector<std::string> onShow(Engine& engine) {
  std::vector<std::string> lines{"scene " + engine.scenes().activeSceneName()};
  engine.forEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (auto* t = dynamic_cast<Text*>(c.get()); t && t->enabled())
        lines.push_back(fmt::format("  {}: {}", o.path(), quoteText(t->displayedText())));
  });
  return lines;
}

}  // namespace

int runHeadlessPreview(const ScenarioSetup& setup, const PreviewOptions& options, std::ostream& out) {
  registerEngineTypes();
  resetProcessState();
  EngineConfig config;
  config.echoLogToStderr = false;
  config.settings = options.settings;
  auto engine = hd::makeEngine(config);
  if (!options.logFile.empty()) {
    engine->log().openFile(options.logFile);
    // A player's run keeps its analytics events beside its log.
    engine->service<AnalyticsService>().journal().openFile(EventJournal::defaultFile());
  }
  // Written once any log file is open, so that it can receive them too.
  for (const LogLine& line : options.openingLines) engine->log().write(line.level, line.text);
  const double seconds = options.seconds;
  try {
    if (setup.prepareEngine) setup.prepareEngine(*engine);
    std::string error = engine->scenes().loadNow(setup.bootScene);
    if (!error.empty()) {
      out << "cannot boot: " << error << '\n';
      return 1;
    }
    // A positive frame count wins over the duration. Otherwise seconds are rounded to whole
    // frames: 3 s gives 180, and a negative duration gives 0, which prints no snapshot.
    const auto frames =
        options.frames > 0 ? options.frames : std::int64_t(std::llround(std::max(0.0, seconds) / kFrameTime));
    const std::int64_t perSecond = std::llround(1.0 / kFrameTime);
    std::vector<std::string> shown;
    for (std::int64_t f = 1; f <= frames; ++f) {
      engine->frame(kFrameTime);
      // Looks only at the first frame, every 60th and the last: a run of 90 frames is sampled at
      // 1, 60 and 90. A change that comes and goes in between is not printed.
      if (f != 1 && f % perSecond != 0 && f != frames) continue;
      std::vector<std::string> now = onShow(*engine);
      if (now == shown) continue;
      out << fmt::format("at {:.2f} s:\n", double(f) * kFrameTime);
      for (const auto& line : now) out << line << '\n';
      shown = std::move(now);
    }
  } catch (const std::exception& e) {
    out << "the game failed: " << e.what() << '\n';
    return 1;
  }
  // Logged errors are shown but leave the exit status at 0.
  for (const LogLine& l : engine->log().captured())
    if (l.level == LogLevel::Error) out << "error: " << l.text << '\n';
  engine->settings().flush();
  return 0;
}

}  // namespace hd
