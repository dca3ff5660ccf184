// The core runs scenes without any module; installed modules are reached by type and hear their
// frame stages in the documented order, in the order they were installed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"

namespace hd {
namespace {

std::vector<std::string>* g_trail = nullptr;

struct Stages : EngineModule {
  explicit Stages(std::string name) : name_(std::move(name)) {}
  void stepPhysics(double) override { g_trail->push_back(name_ + ".physics"); }
  void afterDelayedCalls() override { g_trail->push_back(name_ + ".delivery"); }
  void afterRoutines() override { g_trail->push_back(name_ + ".routines"); }
  void afterLateUpdate() override { g_trail->push_back(name_ + ".late"); }
  std::string name_;
};
struct First : Stages { First() : Stages("a") {} };
struct Second : Stages { Second() : Stages("b") {} };

struct Trail : Behaviour {
  Trail() { wantsLateUpdate_ = true; }
  void update() override { g_trail->push_back("update"); }
  void lateUpdate() override { g_trail->push_back("lateUpdate"); }
};

class EngineModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_trail = &trail;
    EngineConfig cfg;
    cfg.echoLogToStderr = false;
    engine = std::make_unique<Engine>(cfg);
  }
  void TearDown() override {
    engine.reset();
    g_trail = nullptr;
  }
  std::vector<std::string> trail;
  std::unique_ptr<Engine> engine;
};

TEST_F(EngineModuleTest, ABareEngineRunsFramesAndSaysWhichModuleIsMissing) {
  engine->createObject("Thing")->addComponent<Trail>();
  engine->frame(1.0 / 60);
  EXPECT_EQ(trail, (std::vector<std::string>{"update", "lateUpdate"}));
  EXPECT_FALSE(engine->hasService<First>());
  try {
    engine->service<First>();
    FAIL() << "a missing module must throw";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("no such engine module"), std::string::npos);
  }
}

TEST_F(EngineModuleTest, StagesRunAtTheirPointsInInstallationOrder) {
  engine->install(std::make_unique<First>());
  engine->install(std::make_unique<Second>());
  engine->createObject("Thing")->addComponent<Trail>();
  engine->frame(1.0 / 60);
  EXPECT_EQ(trail, (std::vector<std::string>{"a.physics", "b.physics", "update", "a.delivery", "b.delivery",
                                             "a.routines", "b.routines", "lateUpdate", "a.late", "b.late"}));
  EXPECT_EQ(&engine->service<First>(), &engine->service<First>());
}

TEST_F(EngineModuleTest, AModuleOfATypeIsInstalledOnce) {
  engine->install(std::make_unique<First>());
  EXPECT_THROW(engine->install(std::make_unique<First>()), std::logic_error);
}

// Objects are torn down while the modules they use still exist.
struct Watched : EngineModule {
  bool* alive;
  explicit Watched(bool* a) : alive(a) { *alive = true; }
  ~Watched() override { *alive = false; }
};
bool g_watchedAlive = false;
bool g_aliveAtDisable = false;
struct NeedsModule : Behaviour {
  void onDisable() override { g_aliveAtDisable = g_watchedAlive; }
};

TEST_F(EngineModuleTest, ModulesOutliveTheScenesAtShutdown) {
  engine->install(std::make_unique<Watched>(&g_watchedAlive));
  engine->createObject("User")->addComponent<NeedsModule>();
  engine->frame(1.0 / 60);
  engine.reset();
  EXPECT_TRUE(g_aliveAtDisable);
  EXPECT_FALSE(g_watchedAlive);
}

// A collider needs the physics module to work; without it, switching it on says which module is
// missing, and taking it down afterwards (here at shutdown) does not throw from its destructor.
TEST_F(EngineModuleTest, AColliderOnABareEngineFailsClearlyAndShutsDownQuietly) {
  engine->createObject("Wall")->addComponent<Collider>();
  engine->frame(1.0 / 60);
  bool said = false;
  for (const auto& line : engine->log().captured()) said |= line.text.find("no such engine module installed: hd::PhysicsWorld") != std::string::npos;
  EXPECT_TRUE(said);
  engine.reset();
}

}  // namespace
}  // namespace hd
