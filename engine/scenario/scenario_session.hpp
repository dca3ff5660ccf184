#pragma once
// The state of one running scenario file: its engine (replaced on `restart`), the settings
// store that outlives restarts, frame time, seed, culture, and what the script has seen of
// logs, links and toasts since its last `clear`. Internal to the scenario runner.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analytics_sdk/analytics_event.hpp"
#include "engine/scenario/scenario_runner.hpp"
#include "engine/scenario/script_path.hpp"
#include "engine/scenario/script_value.hpp"
#include "engine/services/clock.hpp"
#include "engine/services/log.hpp"

namespace hd {

class Culture;
class SettingsStore;
struct Command;

class ScenarioSession {
 public:
  explicit ScenarioSession(const ScenarioSetup& setup);
  ~ScenarioSession();

  Engine& engine() { return *engine_; }

  void boot();
  void loadScene(const std::string& name);
  void restart();

  void setSeed(std::uint64_t seed);
  void setCulture(const Culture& culture);
  double dt() const { return dt_; }
  void setDt(double dt) { dt_ = dt; }
  void runFrames(std::int64_t count);
  // Frames in `seconds` of frame time, rounded so long runs do not drift; ScriptError past the limit.
  std::int64_t framesFor(double seconds) const;

  // Log lines since the last `clear`, across restarts, oldest first.
  std::vector<LogLine> logLines() const;
  std::optional<std::string> lastUrl() const;
  // The text of the last toast shown since the last `clear`, across restarts.
  std::optional<std::string> lastToast() const;
  // Analytics events (both channels) since the last `clear`, across restarts, oldest first.
  std::vector<AnalyticsEvent> analyticsEvents() const;
  void clearSeen();

 private:
  void startEngine(std::shared_ptr<SettingsStore> store, const DateTime& now);

  const ScenarioSetup& setup_;
  std::unique_ptr<Engine> engine_;
  enum class Start { None, Boot, Scene };
  Start start_ = Start::None;
  std::string startScene_;
  bool servicesAdded_ = false;
  double dt_ = 1.0 / 60;
  std::uint64_t seed_ = 1;
  const Culture* culture_;
  std::vector<LogLine> earlierLogs_;  // from engines before the last restart
  std::optional<std::string> earlierUrl_;
  std::optional<std::string> earlierToast_;
  std::vector<AnalyticsEvent> earlierEvents_;
};

// What a path shows against an expected value: whether the expectation holds, and the
// value as a message shows it. Throws ScriptError when the path does not resolve.
struct Observation {
  bool holds = false;
  std::string got;
};
Observation observe(Engine& engine, const ScriptPath& path, const Expectation& expected, bool negated);

// Runs one command. Returns the message of a failed expectation (the script goes on);
// throws ScriptError for anything that stops the script.
std::optional<std::string> runCommand(ScenarioSession& session, const Command& command);
std::optional<std::string> runCheck(ScenarioSession& session, const Command& command);

}  // namespace hd
