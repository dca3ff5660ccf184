// Engine overhead: the frame loop against a plain loop of the same calls, delayed calls, tag
// lookup, name lookup and the main camera.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/camera.hpp"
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

double threadCpuNanos() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// Best processor time per pass of each of `a` and `b`, in nanoseconds, their timed batches
// taken in turn so a busy machine's changing load falls on both alike (processor time, as the
// benchmark's own figure: other programs' turns on the core do not count).
template <class A, class B>
std::pair<double, double> bestNanosPerPassInTurn(A&& a, B&& b, int passesPerBatch) {
  auto batch = [passesPerBatch](auto& pass) {
    const double t0 = threadCpuNanos();
    for (int i = 0; i < passesPerBatch; ++i) pass();
    return (threadCpuNanos() - t0) / passesPerBatch;
  };
  std::pair<double, double> best{1e300, 1e300};
  for (int round = 0; round < 9; ++round) {
    best.first = std::min(best.first, batch(a));
    best.second = std::min(best.second, batch(b));
  }
  return best;
}

// One engine frame with N behaviours whose update does almost nothing. The counter
// `x_plain_loop` sets the frame against the floor: a plain loop of the same virtual update
// calls over the same objects in the same order, timed alike in the same run.
void BM_FrameWithBehaviours(benchmark::State& state) {
  const int count = int(state.range(0));
  auto e = quietEngine();
  std::vector<hd::Component*> same;
  same.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) same.push_back(e->createObject("t" + std::to_string(i))->addComponent<Ticker>());
  e->frame(1.0 / 60);
  for (auto _ : state) e->frame(1.0 / 60);

  auto frame = [&] { e->frame(1.0 / 60); };
  auto plainLoop = [&] {
    for (hd::Component* c : same) c->update();
    benchmark::ClobberMemory();
  };
  const auto [frameNs, plain] = bestNanosPerPassInTurn(frame, plainLoop, std::max(3, 1'000'000 / count));
  state.counters["x_plain_loop"] = frameNs / plain;
  state.counters["plain_loop_us"] = plain / 1000;
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The floor alone: the plain loop of virtual update calls over N behaviours.
void BM_PlainVirtualLoop(benchmark::State& state) {
  const int count = int(state.range(0));
  auto e = quietEngine();
  std::vector<hd::Component*> same;
  for (int i = 0; i < count; ++i) same.push_back(e->createObject("t" + std::to_string(i))->addComponent<Ticker>());
  for (auto _ : state) {
    for (hd::Component* c : same) c->update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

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

// The object last in scene order by its name, among 10,000 objects (a walk's worst case).
void BM_NameLookupAmong10000(benchmark::State& state) {
  auto e = quietEngine();
  for (int i = 0; i < 10000; ++i) e->createObject("o" + std::to_string(i));
  for (auto _ : state) benchmark::DoNotOptimize(e->findByName("o9999", false));
}
BENCHMARK(BM_NameLookupAmong10000);

// The main camera among 10,000 objects, three of them cameras (one switched off).
void BM_MainCameraAmong10000(benchmark::State& state) {
  auto e = quietEngine();
  for (int i = 0; i < 10000; ++i) {
    hd::GameObject* o = e->createObject("o" + std::to_string(i));
    if (i % 3000 == 2999) o->addComponent<hd::Camera>()->depth = float(i);
  }
  e->findByName("o5999", true)->getComponent<hd::Camera>()->setEnabled(false);
  for (auto _ : state) benchmark::DoNotOptimize(hd::Camera::main());
}
BENCHMARK(BM_MainCameraAmong10000);

}  // namespace
