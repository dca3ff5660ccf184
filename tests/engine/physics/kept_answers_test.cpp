// Between steps the world keeps what it found while nothing changed (who stands inside which
// volume, what a walker stands on, scenery bounds). Each change that can alter those answers
// must be noticed at once, though nothing else in the world moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics/physics_fixture.hpp"

namespace hd::test {
namespace {

using Heard = std::vector<std::string>;

PhysicsWorld& world() { return engine().service<PhysicsWorld>(); }

TEST_F(PhysicsTest, AWalkerStandingStillFallsWhenItsGroundGoes) {
  struct Case {
    const char* name;
    void (*takeAway)(GameObject& ledge);
  };
  const Case cases[] = {
      {"moved away by code", [](GameObject& l) { l.transform().setPosition(Vec3(40, 0.5f, 0)); }},
      {"switched off", [](GameObject& l) { l.setActive(false); }},
      {"its collider switched off", [](GameObject& l) { l.getComponent<Collider>()->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    floor();
    GameObject* ledge = box("Ledge", Vec3(0, 0.5f, 0), Vec3(2, 1, 2));
    GameObject* w = walker(Vec3(0, 1.0f, 0));
    frames(30);
    ASSERT_EQ(w->transform().position(), Vec3(0, 1.0f, 0)) << c.name;
    c.takeAway(*ledge);
    frames(60);
    EXPECT_NEAR(w->transform().position().y, 0.0f, 0.05f) << c.name;
  }
}

TEST_F(PhysicsTest, AWalkerKeepsWalkingOffALedgeAndDown) {
  floor();
  box("Ledge", Vec3(0, 0.5f, 0), Vec3(2, 1, 2));
  GameObject* w = walker(Vec3(0, 1.0f, 0));
  e().input().walk = Vec2(0, 1);
  frames(90);
  EXPECT_GT(w->transform().position().z, 2.0f);
  EXPECT_NEAR(w->transform().position().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, AStillWalkerLeavesAVolumeWhenThePairStopsMeeting) {
  struct Case {
    const char* name;
    void (*part)(Collider& volume, Collider& walker);
    void (*join)(Collider& volume, Collider& walker);
  };
  const Case cases[] = {
      {"pair ignored", [](Collider& v, Collider& w) { world().ignoreCollision(v, w); },
       [](Collider& v, Collider& w) { world().ignoreCollision(v, w, false); }},
      {"layers switched off", [](Collider&, Collider&) { world().setLayerCollision(0, 8, false); },
       [](Collider&, Collider&) { world().setLayerCollision(0, 8, true); }},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    floor();
    GameObject* v = box("Volume", Vec3(0, 1.5f, 0), Vec3(2, 3, 2), true);
    v->layer = 8;
    GameObject* w = walker(Vec3(0, 0, 0));
    frames(2);
    heard();
    Collider& volume = *v->getComponent<Collider>();
    Collider& body = *w->getComponent<Collider>();
    c.part(volume, body);
    frames(2);
    EXPECT_EQ(heard(), (Heard{"Volume.exit:Walker", "Walker.exit:Volume"})) << c.name;
    c.join(volume, body);
    frames(2);
    EXPECT_EQ(heard(), (Heard{"Volume.enter:Walker", "Walker.enter:Volume"})) << c.name;
  }
}

TEST_F(PhysicsTest, AVolumeCarriedByAStillWalkerNoticesSceneryMovedAway) {
  floor();
  GameObject* w = walker(Vec3(0, 0, 0));
  GameObject* nozzle = e().createObject("Nozzle");
  nozzle->setParent(w);
  nozzle->transform().setLocalPosition(Vec3(0, 0.5f, 1.0f));
  auto* c = nozzle->addComponent<Collider>();
  c->size = Vec3(0.5f, 0.5f, 0.5f);
  c->isTrigger = true;
  nozzle->addComponent<ContactRecorder>();
  GameObject* crate = box("Crate", Vec3(0, 0.5f, 1.2f), Vec3(0.6f, 1, 0.4f));
  frames(2);
  ASSERT_EQ(heard(), (Heard{"Nozzle.enter:Crate", "Crate.enter:Nozzle"}));
  frames(10);
  EXPECT_EQ(heard(), Heard{});
  crate->transform().setPosition(Vec3(30, 0.5f, 0));
  frames(2);
  EXPECT_EQ(heard(), (Heard{"Nozzle.exit:Crate", "Crate.exit:Nozzle"}));
}

TEST_F(PhysicsTest, AFallingBodyIsHeardEnteringAVolumeNothingElseMovesIn) {
  floor();
  box("Volume", Vec3(0, 1, 0), Vec3(2, 2, 2), true);
  GameObject* crate = box("Crate", Vec3(0, 6, 0), Vec3(0.5f, 0.5f, 0.5f));
  crate->addComponent<Rigidbody>();
  frames(3);
  ASSERT_EQ(heard(), Heard{});
  frames(90);
  const Heard all = heard();
  EXPECT_EQ(Heard(all.begin(), all.begin() + std::min<std::size_t>(2, all.size())),
            (Heard{"Volume.enter:Crate", "Crate.enter:Volume"}));  // then it lands on the floor
}

TEST_F(PhysicsTest, RaysFindSceneryWhereCodeMovedIt) {
  floor();
  GameObject* post = box("Post", Vec3(0, 2, 0), Vec3(1, 4, 1));
  frames(3);
  post->transform().setPosition(Vec3(20, 2, 0));
  frames(1);
  auto hitAt = [](float x) {
    auto hit = world().raycast(Vec3(x, 10, 0), Vec3(0, -1, 0), 50);
    return hit ? hit->collider->gameObject()->name() : std::string("nothing");
  };
  EXPECT_EQ(hitAt(0), "Floor");
  EXPECT_EQ(hitAt(20), "Post");
}

}  // namespace
}  // namespace hd::test
