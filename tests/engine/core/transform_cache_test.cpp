// The kept world placement: every change that moves an object in the world (its own local
// values, any ancestor's, a new parent) shows in the next read, exactly as a fresh walk up the
// chain would compute it.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

struct Walked {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

// The placement computed from the local values alone, the long way.
Walked walkUp(const GameObject& o) {
  const Transform& t = o.transform();
  if (!o.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  const Walked p = walkUp(*o.parent());
  return {p.position + p.rotation * (p.scale * t.localPosition()), p.rotation * t.localRotation(), p.scale * t.localScale()};
}

void expectNear(Vec3 got, Vec3 want, const std::string& what = "") {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f * (1 + std::abs(want[i]))) << what;
}

void expectFresh(const GameObject& o) {
  const Walked w = walkUp(o);
  expectNear(o.transform().position(), w.position, o.path());
  const Quat r = o.transform().rotation();
  EXPECT_NEAR(std::abs(glm::dot(r, w.rotation)), 1.0f, 1e-5f) << o.path();
  expectNear(o.transform().lossyScale(), w.scale, o.path());
}

class TransformCacheTest : public EngineTest {
 protected:
  // house > room > lamp, each read once so every placement is kept.
  void SetUp() override {
    EngineTest::SetUp();
    build();
  }
  void build() {
    house = e().createObject("house");
    room = e().createObject("room", house);
    lamp = e().createObject("lamp", room);
    house->transform().setPosition({10, 0, 0});
    room->transform().setLocalPosition({0, 0, 2});
    lamp->transform().setLocalPosition({1, 1, 0});
    expectNear(lamp->transform().position(), {11, 1, 2});
  }
  GameObject* house = nullptr;
  GameObject* room = nullptr;
  GameObject* lamp = nullptr;
};

TEST_F(TransformCacheTest, EveryAncestorChangeReachesAKeptDescendant) {
  struct Case {
    const char* what;
    void (*change)(GameObject& house, GameObject& room);
    Vec3 lampAt;
  };
  const Case cases[] = {
      {"house moved", [](GameObject& h, GameObject&) { h.transform().setPosition({0, 5, 0}); }, {1, 6, 2}},
      {"house turned", [](GameObject& h, GameObject&) { h.transform().setEulerAngles({0, 90, 0}); }, {12, 1, -1}},
      {"house scaled", [](GameObject& h, GameObject&) { h.transform().setLocalScale(Vec3(2)); }, {12, 2, 4}},
      {"room moved", [](GameObject&, GameObject& r) { r.transform().setLocalPosition({0, 0, 0}); }, {11, 1, 0}},
      {"room spun in place", [](GameObject&, GameObject& r) { r.transform().rotate({0, 180, 0}); }, {9, 1, 2}},
      {"room swung about the house", [](GameObject&, GameObject& r) { r.transform().rotateAround({10, 0, 0}, {0, 1, 0}, 180); }, {9, 1, -2}},
      {"room's local turn", [](GameObject&, GameObject& r) { r.transform().setLocalEulerAngles({0, -90, 0}); }, {10, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    c.change(*house, *room);
    // The lamp first: its read must not rely on the changed ancestor having been read already.
    expectNear(lamp->transform().position(), c.lampAt);
    expectFresh(*lamp);
    expectFresh(*room);
  }
}

TEST_F(TransformCacheTest, ANewParentMovesTheChildOnlyWhenPlacementIsNotKept) {
  GameObject* shed = e().createObject("shed");
  shed->transform().setPosition({0, 0, -5});
  shed->transform().setEulerAngles({0, 90, 0});
  lamp->setParent(shed, true);
  expectNear(lamp->transform().position(), {11, 1, 2});
  expectFresh(*lamp);

  room->setParent(shed, false);
  expectNear(room->transform().position(), {2, 0, -5});
  expectFresh(*room);

  lamp->setParent(room, false);  // under a parent that was itself just moved
  expectFresh(*lamp);
  lamp->setParent(nullptr, false);
  EXPECT_EQ(lamp->transform().position(), lamp->transform().localPosition()) << "a root stands where its local values say";
}

TEST_F(TransformCacheTest, AParentMovedAfterAReparentedChildWasReadMovesTheChild) {
  GameObject* shed = e().createObject("shed");
  lamp->setParent(shed, true);
  expectNear(lamp->transform().position(), {11, 1, 2});
  shed->transform().setPosition({0, 3, 0});
  expectNear(lamp->transform().position(), {11, 4, 2});
  house->transform().setPosition({-100, 0, 0});
  expectNear(lamp->transform().position(), {11, 4, 2}, "the old parent no longer carries it");
}

TEST_F(TransformCacheTest, AChildMadeUnderAKeptParentStandsInItsFrame) {
  GameObject* bulb = e().createObject("bulb", lamp);
  bulb->transform().setLocalPosition({0, 1, 0});
  expectNear(bulb->transform().position(), {11, 2, 2});
  house->transform().setPosition({0, 0, 0});
  expectNear(bulb->transform().position(), {1, 2, 2});
}

TEST_F(TransformCacheTest, AChangeLeavesSiblingsAndAncestorsWhereTheyAre) {
  GameObject* porch = e().createObject("porch", house);
  porch->transform().setLocalPosition({0, 0, -3});
  expectNear(porch->transform().position(), {10, 0, -3});
  room->transform().setPosition({50, 50, 50});
  expectNear(porch->transform().position(), {10, 0, -3});
  expectNear(house->transform().position(), {10, 0, 0});
  expectNear(lamp->transform().position(), {51, 51, 50});
}

// Random moves, turns, scales and reparents over a small forest, each read compared with
// the long way round; reads are scattered so kept and stale placements mix.
TEST_F(TransformCacheTest, RandomEditsAlwaysReadAsAFreshWalk) {
  std::mt19937 rng(7);
  std::vector<GameObject*> all{house, room, lamp};
  for (int i = 0; i < 12; ++i)
    all.push_back(e().createObject("o" + std::to_string(i), i % 3 ? all[rng() % all.size()] : nullptr));
  auto any = [&] { return all[rng() % all.size()]; };
  auto value = [&] { return float(int(rng() % 21) - 10) * 0.5f; };
  for (int step = 0; step < 600; ++step) {
    GameObject* o = any();
    Transform& t = o->transform();
    switch (rng() % 7) {
      case 0: t.setLocalPosition({value(), value(), value()}); break;
      case 1: t.setPosition({value(), value(), value()}); break;
      case 2: t.setEulerAngles({value() * 9, value() * 18, 0}); break;
      case 3: t.setLocalScale({1 + std::abs(value()) * 0.1f, 1, 0.5f}); break;
      case 4: t.rotate({0, value() * 9, 0}); break;
      case 5: o->setParent(rng() % 4 ? any() : nullptr, rng() % 2 == 0); break;  // a cycle is refused
      default: break;
    }
    expectFresh(*any());
  }
  for (GameObject* o : all) expectFresh(*o);
}

}  // namespace
}  // namespace hd::test
