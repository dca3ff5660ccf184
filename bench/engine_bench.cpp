// Engine overhead: the frame loop, delayed calls and tag lookup.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/modules/engine_modules.hpp"

namespace {

class Ticker : public hd::Behaviour {
 public:
  int ticks = 0;
  void update() override { ++ticks; }
  void Tick() { ++ticks; }
};

void registerTicker() {
  static bool done = false;
  if (done) return;
  done = true;
  hd::TypeRegistry::global().add<Ticker>("BenchTicker").method("Tick", &Ticker::Tick);
}

std::unique_ptr<hd::Engine> quietEngine() {
  registerTicker();
  hd::EngineConfig cfg;
  cfg.echoLogToStderr = false;
  return hd::makeEngine(cfg);
}

// One frame with 1,000 behaviours whose update does almost nothing.
void BM_FrameWith1000Behaviours(benchmark::State& state) {
  auto e = quietEngine();
  for (int i = 0; i < 1000; ++i) e->createObject("t" + std::to_string(i))->addComponent<Ticker>();
  e->frame(1.0 / 60);
  for (auto _ : state) e->frame(1.0 / 60);
}
BENCHMARK(BM_FrameWith1000Behaviours);

// Schedule one delayed call and dispatch it, with 10,000 others pending.
void BM_DelayedCallScheduleAndDispatch(benchmark::State& state) {
  auto e = quietEngine();
  auto* t = e->createObject("t")->addComponent<Ticker>();
  for (int i = 0; i < 10000; ++i) t->invoke("Tick", 1e9 + i);
  double now = 0;
  for (auto _ : state) {
    t->invoke("Tick", 0);
    e->invokes().dispatch(now);
  }
  benchmark::DoNotOptimize(t->ticks);
}
BENCHMARK(BM_DelayedCallScheduleAndDispatch);

// First active object with a tag, among 10,000 objects in 100 tags.
void BM_TagLookupAmong10000(benchmark::State& state) {
  auto e = quietEngine();
  for (int i = 0; i < 10000; ++i) {
    hd::GameObject* o = e->createObject("o" + std::to_string(i));
    o->setTag(i % 100 == 42 ? "Dir" : "Tag" + std::to_string(i % 100));
    // The first few carrying the tag are inactive, as hidden destination markers are.
    if (i % 100 == 42 && i < 1000) o->setActive(false);
  }
  for (auto _ : state) benchmark::DoNotOptimize(e->findWithTag("Dir"));
}
BENCHMARK(BM_TagLookupAmong10000);

}  // namespace
