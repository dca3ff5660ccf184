// The desktop's trips away: only minimising or hiding the window is leaving the app (the pause
// and resume notices, the ads' background and foreground); losing the focus (alt-tab) lets go of
// held controls and makes the settings durable, and nothing more.
#include "engine/platform/desktop/app_lifecycle.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/settings/memory_settings_backend.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/modules/engine_modules.hpp"

namespace hd::test {
namespace {

// Points at the running fixture's events while a test is set up, and is null otherwise. Listener
// and CountingBackend write through it without a check, so neither may report anything before
// SetUp or after TearDown.
std::vector<std::string>* heard = nullptr;

class Listener : public Behaviour {
 public:
  void onApplicationPause(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
};

// An in-memory store that tells when it is asked to make its writes durable.
class CountingBackend : public SettingsBackend {
 public:
  // The backend is moved into the settings store, so its count lives in the fixture, where a test
  // can still read it. The fixture's int must outlive the engine.
  explicit CountingBackend(int& flushes) : flushes_(flushes) {}
  std::optional<int> getInt(const std::string& k) const override { return memory_.getInt(k); }
  std::optional<std::string> getText(const std::string& k) const override { return memory_.getText(k); }
  bool has(const std::string& k) const override { return memory_.has(k); }
  void setInt(const std::string& k, int v) override { memory_.setInt(k, v); }
  void setText(const std::string& k, const std::string& v) override { memory_.setText(k, v); }
  void remove(const std::string& k) override { memory_.remove(k); }
  void removeAll() override { memory_.removeAll(); }
  std::vector<std::string> keys() const override { return memory_.keys(); }
  // Writes to the same list as the pause notices, so a test can check where the flush falls among
  // them. The values live in memory, so there is nothing to write out and success is reported.
  bool flush() override {
    ++flushes_;
    heard->push_back("flush");
    return true;
  }

 private:
  MemorySettingsBackend memory_;
  int& flushes_;
};

class AppLifecycleTest : public ::testing::Test {
 protected:
  // The heard pointer is set before the engine is built, so that anything reported during the
  // building already has a list to land in.
  void SetUp() override {
    heard = &events;
    resetProcessState();
    EngineConfig cfg;
    cfg.echoLogToStderr = false;
    cfg.settings = std::make_shared<SettingsStore>(std::make_unique<CountingBackend>(flushes), log);
    engine = hd::makeEngine(cfg);
    engine->createObject("Game")->addComponent<Listener>();
    // Ads notices go into the same list as the pause notices and flushes, so one comparison checks
    // the order across all three.
    engine->service<hd::AdsService>().subscribeAppState(
        [this](AppState s) { events.push_back(s == AppState::Background ? "background" : "foreground"); });
  }
  void TearDown() override {
    // The engine goes first, while heard still points at the list, because its listener or its
    // settings may report something as they are torn down.
    engine.reset();
    heard = nullptr;
  }
  // Clears the list, passes on one change and runs one frame, so the result holds only what that
  // change caused, in order. The fixture's lifecycle is kept between calls, so each step builds on
  // the state the earlier ones left.
  std::vector<std::string> step(platform::WindowChange change) {
    events.clear();
    lifecycle.handle(*engine, change, [this] { events.push_back("let go"); });
    engine->frame(1.0 / 60);  // app-state notices arrive at the delivery point
    return events;
  }

  Log log;
  int flushes = 0;
  std::vector<std::string> events;
  // Declared after log, flushes and events, so if it is still alive when the fixture is destroyed,
  // it goes before the members its settings were built with.
  std::unique_ptr<Engine> engine;
  platform::AppLifecycle lifecycle;
};

using W = platform::WindowChange;
using L = std::vector<std::string>;

struct Step {
  W change;
  // The full, ordered list: an empty one means the change must pass without any notice.
  L heard;
  bool inBackground;
};

TEST_F(AppLifecycleTest, AltTabIsNotLeavingTheApp) {
  const std::vector<Step> steps = {
      {W::FocusLost, {"let go", "flush"}, false},  // another window took the focus
      {W::FocusLost, {}, false},                   // told twice
      {W::FocusGained, {}, false},                 // back: no resume, so no app-open ad
      {W::FocusGained, {}, false},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(step(s.change), s.heard) << int(s.change);
    EXPECT_EQ(lifecycle.inBackground(), s.inBackground) << int(s.change);
  }
  // Counts over all four steps: the second loss of focus must not flush again.
  EXPECT_EQ(flushes, 1);
}

// Each story starts in the focus. Controls are let go once per trip: when FocusLost has already
// done it, the following Minimised lists no "let go". A window both hidden and minimised is back
// only once both are undone, so Shown alone leaves it in the background.
TEST_F(AppLifecycleTest, LeavingTheScreenPausesOnceAndComingBackResumes) {
  struct Story {
    const char* name;
    std::vector<Step> steps;
  };
  const Story stories[] = {
      {"minimised from the focus",
       {{W::FocusLost, {"let go", "flush"}, false},
        {W::Minimised, {"pause", "flush", "background"}, true},
        {W::Restored, {"resume", "foreground"}, false},
        {W::FocusGained, {}, false}}},
      {"minimised while focused",
       {{W::Minimised, {"let go", "pause", "flush", "background"}, true},
        {W::Minimised, {}, true},
        {W::Restored, {"resume", "foreground"}, false}}},
      {"hidden, then minimised, shown, restored",
       {{W::Hidden, {"let go", "pause", "flush", "background"}, true},
        {W::Minimised, {}, true},
        {W::Shown, {}, true},
        {W::Restored, {"resume", "foreground"}, false}}},
      {"the focus back without a restore event",
       {{W::Minimised, {"let go", "pause", "flush", "background"}, true},
        {W::FocusGained, {"resume", "foreground"}, false}}},
  };
  for (const Story& story : stories) {
    // The test framework has already run SetUp once and will run TearDown after the last story, so
    // this order keeps the calls paired and gives each story a fresh engine.
    TearDown();
    SetUp();
    // SetUp doesn't touch the lifecycle, so without this a story would start from the focus and
    // background state of the one before.
    lifecycle = platform::AppLifecycle();
    for (const Step& s : story.steps) {
      EXPECT_EQ(step(s.change), s.heard) << story.name << ", step " << int(s.change);
      EXPECT_EQ(lifecycle.inBackground(), s.inBackground) << story.name << ", step " << int(s.change);
    }
  }
}

// Maximised counts as Restored, so a window that comes back maximised also ends the trip away.
TEST(WindowChange, SdlWindowEventsMapToTheirChangesAndTheRestToNone) {
  using platform::windowChangeOf;
  struct Case {
    std::uint8_t event;
    std::optional<W> change;
  };
  const Case cases[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, W::FocusLost}, {SDL_WINDOWEVENT_FOCUS_GAINED, W::FocusGained},
      {SDL_WINDOWEVENT_MINIMIZED, W::Minimised},  {SDL_WINDOWEVENT_RESTORED, W::Restored},
      {SDL_WINDOWEVENT_MAXIMIZED, W::Restored},   {SDL_WINDOWEVENT_HIDDEN, W::Hidden},
      {SDL_WINDOWEVENT_SHOWN, W::Shown},          {SDL_WINDOWEVENT_LEAVE, std::nullopt},
      {SDL_WINDOWEVENT_ENTER, std::nullopt},      {SDL_WINDOWEVENT_MOVED, std::nullopt},
      {SDL_WINDOWEVENT_RESIZED, std::nullopt},    {SDL_WINDOWEVENT_EXPOSED, std::nullopt},
  };
  // The event is a byte, which would print as a character; the cast shows its number.
  for (const Case& c : cases) EXPECT_EQ(windowChangeOf(c.event), c.change) << int(c.event);
}

}  // namespace
}  // namespace hd::test
