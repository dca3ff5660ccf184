// The desktop's trips away: focus loss and minimising pause the game once and make the
// settings durable, coming back resumes it, and only minimising counts as the background.
#include "engine/platform/desktop/app_lifecycle.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/settings/memory_settings_backend.hpp"
#include "engine/settings/settings_store.hpp"

namespace hd::test {
namespace {

std::vector<std::string>* heard = nullptr;

class Listener : public Behaviour {
 public:
  void onApplicationPause(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
};

// An in-memory store that tells when it is asked to make its writes durable.
class CountingBackend : public SettingsBackend {
 public:
  explicit CountingBackend(int& flushes) : flushes_(flushes) {}
  std::optional<int> getInt(const std::string& k) const override { return memory_.getInt(k); }
  std::optional<std::string> getText(const std::string& k) const override { return memory_.getText(k); }
  bool has(const std::string& k) const override { return memory_.has(k); }
  void setInt(const std::string& k, int v) override { memory_.setInt(k, v); }
  void setText(const std::string& k, const std::string& v) override { memory_.setText(k, v); }
  void remove(const std::string& k) override { memory_.remove(k); }
  void removeAll() override { memory_.removeAll(); }
  std::vector<std::string> keys() const override { return memory_.keys(); }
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
  void SetUp() override {
    heard = &events;
    resetProcessState();
    EngineConfig cfg;
    cfg.echoLogToStderr = false;
    cfg.settings = std::make_shared<SettingsStore>(std::make_unique<CountingBackend>(flushes), log);
    engine = std::make_unique<Engine>(cfg);
    engine->createObject("Game")->addComponent<Listener>();
    engine->ads().subscribeAppState(
        [this](AppState s) { events.push_back(s == AppState::Background ? "background" : "foreground"); });
  }
  void TearDown() override {
    engine.reset();
    heard = nullptr;
  }
  std::vector<std::string> step(bool focusLost, bool minimised) {
    events.clear();
    lifecycle.update(*engine, focusLost, minimised, [this] { events.push_back("let go"); });
    engine->frame(1.0 / 60);  // app-state notices arrive at the delivery point
    return events;
  }

  Log log;
  int flushes = 0;
  std::vector<std::string> events;
  std::unique_ptr<Engine> engine;
  platform::AppLifecycle lifecycle;
};

TEST_F(AppLifecycleTest, TripsAwayPauseOnceAndComingBackResumes) {
  using L = std::vector<std::string>;
  struct Step {
    bool focusLost, minimised;
    L heard;
    bool away;
  };
  const Step steps[] = {
      {true, false, {"let go", "pause", "flush"}, true},   // another window took the focus
      {true, true, {"background"}, true},                  // then minimised: already paused
      {false, true, {}, true},                             // focus back while still minimised
      {false, false, {"resume", "foreground"}, false},     // restored
      {false, false, {}, false},                           // nothing changed
      {false, true, {"let go", "pause", "flush", "background"}, true},
      {false, false, {"resume", "foreground"}, false},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(step(s.focusLost, s.minimised), s.heard) << s.focusLost << s.minimised;
    EXPECT_EQ(lifecycle.away(), s.away);
  }
  EXPECT_EQ(flushes, 2);
}

}  // namespace
}  // namespace hd::test
