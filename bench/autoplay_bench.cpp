// The whole story played headless by the autoplay bot on one core: boot, the menu's first run,
// the fourteen levels walked and driven through, as fast as the machine allows. The figure is
// game time over wall time.
#include <benchmark/benchmark.h>

#include <string>

#include "bot/autoplay_run.hpp"

namespace {

void BM_AutoplayWholeStory(benchmark::State& state) {
  static std::string failure;  // outlives the benchmark's report of it
  double game = 0, wall = 0, frames = 0;
  for (auto _ : state) {
    const game::AutoplayOutcome r = game::playStory(game::AutoplayOptions{}, nullptr);
    if (!r.ok) {
      failure = r.failure;
      state.SkipWithError(failure.c_str());
      return;
    }
    game += r.gameSeconds;
    wall += r.wallSeconds;
    frames += double(r.frames);
  }
  state.counters["times_real_time"] = wall > 0 ? game / wall : 0;
  state.counters["game_seconds"] = benchmark::Counter(game, benchmark::Counter::kAvgIterations);
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayWholeStory)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace
