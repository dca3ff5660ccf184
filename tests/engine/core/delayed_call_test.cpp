/*
 * Drives delayed calls that are scheduled by method name. The tests schedule with invoke, step
 * simulated frames of 1/60 s, then look at a counter, the pending state or the drained call log.
 * SetUp leaves one probe that has already run a frame and an empty log, so what a test reads comes
 * from its own frames.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

using Calls = std::vector<std::string>;

class DelayedCallTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    p = probe("p");
    frames(1);
    takeCalls();
  }
  // Empties the shared log as it filters, so a second call sees just newer entries. Entries from
  // probes with another label are kept.
  Calls pingsOnly() {
    Calls out;
    for (auto& c : takeCalls())
      if (c != "p.update" && c != "p.start") out.push_back(c);
    return out;
  }
  Probe* p = nullptr;
};

TEST_F(DelayedCallTest, RunsAfterItsScaledDelayAndNotBefore) {
  p->invoke("Ping", 0.5);
  EXPECT_TRUE(p->isInvoking("Ping"));
  frames(29);  // 29/60 s < 0.5 s
  EXPECT_EQ(p->pings, 0);
  frames(1);
  EXPECT_EQ(p->pings, 1);
  EXPECT_FALSE(p->isInvoking("Ping"));
}

TEST_F(DelayedCallTest, NamesAreExactAndCaseSensitive) {
  p->invoke("ping", 0);
  frames(1);
  EXPECT_EQ(pingsOnly(), (Calls{"p.ping"}));
  // Only "Ping", "ping" and "Chain" are registered, so this is refused at once: no frame runs
  // before the two checks.
  p->invoke("PING", 0);
  EXPECT_FALSE(p->isInvoking("PING"));
  EXPECT_EQ(e().log().captured().back().text, "Trying to Invoke method: Probe.PING couldn't be called.");
}

TEST_F(DelayedCallTest, DueTimeOrderWithTiesInSchedulingOrder) {
  Probe* q = probe("q");
  // Scheduled first but due last. The two calls at 0.1 s tie and run in scheduling order; 20
  // frames cover about 0.33 s.
  p->invoke("Ping", 0.2);
  q->invoke("Ping", 0.1);
  p->invoke("ping", 0.1);
  frames(20);
  Calls got;
  for (auto& c : takeCalls())
    if (c.find("ing") != std::string::npos) got.push_back(c);
  EXPECT_EQ(got, (Calls{"q.Ping", "p.ping", "p.Ping"}));
}

TEST_F(DelayedCallTest, CancelDropsOnlyThatName) {
  p->invoke("Ping", 0.1);
  p->invoke("ping", 0.1);
  p->cancelInvoke("Ping");
  EXPECT_FALSE(p->isInvoking("Ping"));
  EXPECT_TRUE(p->isInvoking("ping"));
  frames(10);
  EXPECT_EQ(pingsOnly(), (Calls{"p.ping"}));
  p->invoke("Ping", 0.1);  // scheduling again after a cancel works
  frames(10);
  EXPECT_EQ(p->pings, 1);
}

TEST_F(DelayedCallTest, TimeScaleZeroHoldsCallsAndOneResumesThem) {
  p->invoke("Ping", 0.1);
  e().time().timeScale = 0;
  frames(60);
  EXPECT_EQ(p->pings, 0);
  e().time().timeScale = 1;
  frames(6);
  EXPECT_EQ(p->pings, 1);
}

TEST_F(DelayedCallTest, SurvivesDeactivationButNotDestruction) {
  p->invoke("Ping", 0.1);
  p->gameObject()->setActive(false);
  frames(10);
  EXPECT_EQ(p->pings, 1);
  p->gameObject()->setActive(true);
  p->invoke("Ping", 0.1);
  e().destroy(p->gameObject());
  frames(10);  // no crash, the call is dropped
  EXPECT_EQ(e().invokes().pendingCount(), 0u);
}

TEST_F(DelayedCallTest, ZeroDelaySelfReinvokeRunsOncePerFrame) {
  p->invoke("Chain", 0);
  frames(3);
  Calls chain;
  for (auto& c : takeCalls())
    if (c == "p.Chain") chain.push_back(c);
  // A repeat served within the same frame would push the count past 3.
  EXPECT_EQ(chain.size(), 3u);
}

TEST_F(DelayedCallTest, CancelAllFromInsideADispatchIsSafe) {
  struct Canceller : Behaviour {
    int runs = 0;
    void First() {
      ++runs;
      cancelInvoke();
    }
    void Second() { ++runs; }
  };
  static bool reg = false;
  if (!reg) {
    reg = true;
    TypeRegistry::global().add<Canceller>("Canceller").method("First", &Canceller::First).method("Second", &Canceller::Second);
  }
  auto* c = e().createObject("c")->addComponent<Canceller>();
  c->invoke("First", 0.1);
  // Both calls fall due together and First runs first; its cancelInvoke() must also drop Second,
  // or runs would reach 2.
  c->invoke("Second", 0.1);
  frames(10);
  EXPECT_EQ(c->runs, 1);
  EXPECT_FALSE(c->isInvoking());
}

}  // namespace
}  // namespace hd::test
