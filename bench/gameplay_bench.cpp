// One frame of the gameplay scene's game logic, headless (no rendering).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/settings/settings_store.hpp"
#include "game/game_setup.hpp"
#include "engine/modules/engine_modules.hpp"

namespace {

void BM_GameplayFrame(benchmark::State& state) {
  hd::resetProcessState();
  hd::EngineConfig cfg;
  cfg.echoLogToStderr = false;
  hd::Engine engine(cfg);
  hd::installEngineModules(engine);
  game::prepareEngine(engine);
  game::addServiceObjects(engine);
  engine.settings().setInt("Levels", int(state.range(0)));
  if (!engine.scenes().loadNow("Gameplay").empty()) {
    state.SkipWithError("the gameplay scene did not load");
    return;
  }
  for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);  // past the start-up and the typewriter
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_GameplayFrame)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace
