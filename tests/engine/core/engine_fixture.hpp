#pragma once
// A fresh engine per test, with a record of lifecycle calls made by probe behaviours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/modules/engine_modules.hpp"

namespace hd::test {

// Being inline, the function shares one list across all translation units. Entries outlive a test
// until they are cleared or taken.
inline std::vector<std::string>& calls() {
  static std::vector<std::string> log;
  return log;
}

// Records every lifecycle hook as "<label>.<hook>".
class Probe : public Behaviour {
 public:
  explicit Probe(std::string l = "probe") : label(std::move(l)) {}
  std::string label;
  int pings = 0;
  void awake() override { calls().push_back(label + ".awake"); }
  void onEnable() override { calls().push_back(label + ".onEnable"); }
  void onDisable() override { calls().push_back(label + ".onDisable"); }
  void start() override { calls().push_back(label + ".start"); }
  void update() override { calls().push_back(label + ".update"); }
  void onDestroy() override { calls().push_back(label + ".onDestroy"); }
  void onApplicationPause(bool p) override { calls().push_back(label + (p ? ".pause" : ".resume")); }
  // Differs from ping by case alone, and just this one counts, so a lookup that ignored case would
  // show up.
  void Ping() {
    ++pings;
    calls().push_back(label + ".Ping");
  }
  void ping() { calls().push_back(label + ".ping"); }
  void Chain() {
    calls().push_back(label + ".Chain");
    // Reschedules from inside its own dispatch, so one invoke keeps the chain going until it is
    // cancelled or the object goes.
    invoke("Chain", 0);
  }
};

inline void registerProbe() {
  // SetUp runs for every test but the registry is global to the process, so the type is added
  // once.
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::global().add<Probe>("Probe").field("label", &Probe::label).method("Ping", &Probe::Ping)
      .method("ping", &Probe::ping).method("Chain", &Probe::Chain);
}

class EngineTest : public ::testing::Test {
 protected:
  // A derived fixture must call this before probe() or frames(), which dereference engine_. The
  // log is cleared before the engine exists, so it holds nothing from an earlier test.
  void SetUp() override {
    registerProbe();
    resetProcessState();
    calls().clear();
    EngineConfig cfg;
    cfg.echoLogToStderr = false;
    engine_ = hd::makeEngine(cfg);
  }
  void TearDown() override { engine_.reset(); }

  Engine& e() { return *engine_; }
  // dt is in seconds and is passed unchanged to each frame; n of zero or less does nothing.
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine_->frame(dt);
  }
  Probe* probe(const std::string& label, GameObject* parent = nullptr) {
    GameObject* o = e().createObject(label, parent);
    return o->addComponent<Probe>(label);
  }
  // Moves the entries out and leaves an empty log, so two calls in a row give the record and then
  // nothing.
  std::vector<std::string> takeCalls() { return std::exchange(calls(), {}); }

  std::unique_ptr<Engine> engine_;
};

}  // namespace hd::test
