/*
 * Keeps one script's world alive across engine restarts. The engine is thrown away and rebuilt,
 * while the seed, culture, frame time and settings store stay with the session or are handed over.
 * Logs, links, toasts and analytics events are saved from the old engine before it goes, and the
 * getters join those saved parts with what the current engine holds. Both the constructor and a
 * restart go through startEngine, so each engine is configured in the same order.
 */
#include "engine/scenario/scenario_session.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/analytics_sdk/analytics_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/scenario/script_error.hpp"
#include "engine/scenario/script_parser.hpp"
#include "engine/scenario/script_value.hpp"
#include "engine/services/culture.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/toast/toast.hpp"
#include "engine/modules/engine_modules.hpp"

namespace hd {

namespace {
const DateTime kScriptStart{2026, 1, 1, 0, 0, 0, 0};
}

// The setup is kept by reference and used again on every restart, so it must outlive the session.
ScenarioSession::ScenarioSession(const ScenarioSetup& setup)
    : setup_(setup), culture_(&Culture::invariantDefault()) {
  startEngine(nullptr, kScriptStart);
}

ScenarioSession::~ScenarioSession() = default;

void ScenarioSession::startEngine(std::shared_ptr<SettingsStore> store, const DateTime& now) {
  resetProcessState();
  EngineConfig config;
  config.settings = std::move(store);  // nullptr: a fresh in-memory store
  config.echoLogToStderr = false;
  config.seed = seed_;
  engine_ = hd::makeEngine(config);
  engine_->settings().setLog(engine_->log());  // a store kept from before a restart logs here now
  engine_->clock().setScripted(now);
  engine_->setCulture(*culture_);
  // A new engine holds none of the service objects yet, so the next loadScene has to add them
  // again.
  servicesAdded_ = false;
  // Runs last, so the game's set-up code already finds the clock, culture and log in place.
  if (setup_.prepareEngine) setup_.prepareEngine(*engine_);
}

void ScenarioSession::boot() {
  std::string error = engine_->scenes().loadNow(setup_.bootScene);
  if (!error.empty()) throw ScriptError("the boot scene could not be loaded: " + error);
  // Recorded only after a successful load, because restart() repeats whichever start this names.
  start_ = Start::Boot;
}

void ScenarioSession::loadScene(const std::string& name) {
  if (!engine_->scenes().hasScene(name)) {
    std::string known;
    for (const auto& n : engine_->scenes().sceneNames()) known += (known.empty() ? "" : ", ") + n;
    throw ScriptError(fmt::format("no scene is named '{}' (scenes: {})", name, known.empty() ? "none" : known));
  }
  // Done once per engine, before the first scene loads; loading a second scene must not add the
  // objects twice.
  if (!servicesAdded_ && setup_.addServiceObjects) setup_.addServiceObjects(*engine_);
  servicesAdded_ = true;
  std::string error = engine_->scenes().loadNow(name);
  if (!error.empty()) throw ScriptError(fmt::format("scene '{}' could not be loaded: {}", name, error));
  start_ = Start::Scene;
  startScene_ = name;
}

// The order matters: everything wanted from the old engine is copied out before it is destroyed,
// and the scene is loaded only once the new engine has its store, clock and ad settings back. If
// no scene was started by `boot` or `scene`, none is loaded.
void ScenarioSession::restart() {
  std::shared_ptr<SettingsStore> store = engine_->sharedSettings();
  store->flush();
  const Log& log = engine_->log();
  earlierLogs_.insert(earlierLogs_.end(), log.captured().begin(), log.captured().end());
  if (auto url = lastUrl()) earlierUrl_ = url;
  if (auto toast = lastToast()) earlierToast_ = toast;
  // Assigned, not appended as the logs are: analyticsEvents() already begins with the earlier
  // events, so appending would double them.
  earlierEvents_ = analyticsEvents();
  DateTime now = engine_->clock().nowLocal();
  SandboxSettings network = engine_->service<AdsService>().sandbox();  // the ad network is outside the app: it answers as before
  engine_.reset();  // the store's log is the old engine's until startEngine hands it the new one
  startEngine(store, now);
  engine_->service<AdsService>().sandbox() = std::move(network);
  if (start_ == Start::Boot) boot();
  else if (start_ == Start::Scene) loadScene(startScene_);
}

void ScenarioSession::setSeed(std::uint64_t seed) {
  // Stored as well as applied, so that a restarted engine begins again from the same seed.
  seed_ = seed;
  engine_->random().seed(seed);
}

void ScenarioSession::setCulture(const Culture& culture) {
  culture_ = &culture;
  engine_->setCulture(culture);
}

void ScenarioSession::runFrames(std::int64_t count) {
  if (count > kMaxScriptFrames)
    throw ScriptError(fmt::format("{} frames is over the limit of {} frames", count, kMaxScriptFrames));
  for (std::int64_t i = 0; i < count; ++i) engine_->frame(dt_);
}

std::int64_t ScenarioSession::framesFor(double seconds) const {
  // Rounding absorbs floating-point error: a quotient that comes out just under 3 still gives 3
  // frames, where truncation would give 2.
  double frames = std::round(seconds / dt_);
  // Written as a negated comparison so that NaN is rejected too, along with infinity; neither
  // could be converted to an integer below.
  if (!(frames <= double(kMaxScriptFrames)))
    throw ScriptError(fmt::format("{} seconds at a frame time of {} s is over the limit of {} frames",
                                  describeNumber(seconds), describeNumber(dt_), kMaxScriptFrames));
  return std::int64_t(frames);
}

std::vector<LogLine> ScenarioSession::logLines() const {
  std::vector<LogLine> out = earlierLogs_;
  const auto& now = engine_->log().captured();
  out.insert(out.end(), now.begin(), now.end());
  return out;
}

std::optional<std::string> ScenarioSession::lastUrl() const {
  const auto& urls = engine_->app().openedUrls();
  if (!urls.empty()) return urls.back();
  return earlierUrl_;
}

std::optional<std::string> ScenarioSession::lastToast() const {
  if (const auto& shown = engine_->service<Toast>().last()) return shown->text;
  return earlierToast_;
}

std::vector<AnalyticsEvent> ScenarioSession::analyticsEvents() const {
  std::vector<AnalyticsEvent> out = earlierEvents_;
  const auto& now = engine_->service<AnalyticsService>().events();
  out.insert(out.end(), now.begin(), now.end());
  return out;
}

void ScenarioSession::clearSeen() {
  // Both halves must go. If only the engine's lists were emptied, lastUrl() and lastToast() would
  // fall back to values saved before a restart.
  earlierLogs_.clear();
  earlierEvents_.clear();
  engine_->service<AnalyticsService>().clearEvents();
  earlierUrl_.reset();
  earlierToast_.reset();
  engine_->service<Toast>().clearHistory();
  engine_->log().clearCaptured();
  engine_->app().clearOpenedUrls();
}

}  // namespace hd
