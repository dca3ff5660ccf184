// One physics step of the gameplay scene: the house, the town, the level's volumes and the
// cars, with the mother walking (0) or the car driving in circles (1).
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/game_setup.hpp"
#include "engine/modules/engine_modules.hpp"

namespace {

// Whole engine frames prepare the scene, but the timed loop calls the physics step alone, so the
// rest of a frame's work stays out of the figure.
void BM_GameplayPhysicsStep(benchmark::State& state) {
  hd::resetProcessState();
  hd::EngineConfig cfg;
  cfg.echoLogToStderr = false;
  hd::Engine engine(cfg);
  hd::installEngineModules(engine);
  game::prepareEngine(engine);
  game::addServiceObjects(engine);
  // Set ahead of loadNow, so the level choice is already in place while the scene loads.
  engine.settings().setInt("Levels", 1);
  // An empty result means the scene loaded.
  if (!engine.scenes().loadNow("Gameplay").empty()) {
    state.SkipWithError("the gameplay scene did not load");
    return;
  }
  // 120 frames of 1/60 s give the scene two seconds of game time before anyone moves.
  for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
  if (state.range(0) == 1) {
    hd::GameObject* car = engine.findByName("PlayerCar", true);
    hd::GameObject* controls = engine.findByName("DriveCanvas", true);
    if (!car || !controls) {
      state.SkipWithError("no car");
      return;
    }
    controls->setActive(true);
    car->getComponent<hd::VehicleController>()->setEnabled(true);
    engine.input().throttle = 0.6f;
    engine.input().steer = 0.4f;
  } else {
    engine.input().walk = hd::Vec2(0.3f, 1.0f);
  }
  // One more second with the input held, so timing starts with the motion under way instead of at
  // the moment the input changes.
  for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
  for (auto _ : state) engine.service<hd::PhysicsWorld>().step(1.0 / 60);
}
BENCHMARK(BM_GameplayPhysicsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
