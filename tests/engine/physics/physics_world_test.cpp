// The 3D world's contacts: trigger entry and exit from real movement, leaving cleanly,
// kinematic bodies, layers, ignored pairs and collision starts.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.hpp"

namespace hd::test {
namespace {

using Heard = std::vector<std::string>;

TEST_F(PhysicsTest, AWalkerCrossingAVolumeEntersThenExitsOnce) {
  floor();
  box("Volume", Vec3(0, 1.5f, 3), Vec3(2, 3, 2), true);
  GameObject* w = walker(Vec3(0, 0, 0));
  e().input().walk = Vec2(0, 1);  // no camera: straight ahead is +z
  frames(1);
  heard();
  int enters = 0, exits = 0;
  for (int i = 0; i < 180; ++i) {
    frames(1);
    for (const auto& line : heard()) {
      enters += line == "Volume.enter:Walker";
      exits += line == "Volume.exit:Walker";
    }
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_GT(w->transform().position().z, 5.0f);
}

TEST_F(PhysicsTest, BothSidesHearTheEntryTriggerFirst) {
  floor();
  box("Volume", Vec3(0, 1.5f, 0), Vec3(2, 3, 2), true);
  walker(Vec3(0, 0, 0));
  frames(1);
  EXPECT_EQ(heard(), (Heard{"Volume.enter:Walker", "Walker.enter:Volume"}));
}

TEST_F(PhysicsTest, FixedVolumesDoNotNoticeScenery) {
  floor();
  box("Volume", Vec3(0, 0, 0), Vec3(2, 3, 2), true);  // half in the floor
  frames(2);
  EXPECT_EQ(heard(), Heard{});
}

TEST_F(PhysicsTest, AColliderSwitchedOffInsideAVolumeTellsThePartnerOnly) {
  floor();
  box("Volume", Vec3(0, 1.5f, 0), Vec3(2, 3, 2), true);
  GameObject* w = walker(Vec3(0, 0, 0));
  frames(1);
  heard();
  w->setActive(false);
  EXPECT_EQ(heard(), Heard{"Volume.exit:Walker"});
  frames(2);
  EXPECT_EQ(heard(), Heard{});
  w->setActive(true);
  frames(1);
  EXPECT_EQ(heard(), (Heard{"Volume.enter:Walker", "Walker.enter:Volume"}));
}

TEST_F(PhysicsTest, ADestroyedColliderLeavesAndIsForgotten) {
  floor();
  GameObject* v = box("Volume", Vec3(0, 1.5f, 0), Vec3(2, 3, 2), true);
  walker(Vec3(0, 0, 0));
  frames(1);
  heard();
  e().destroy(v);
  frames(3);
  EXPECT_EQ(heard(), Heard{"Walker.exit:Volume"});
}

TEST_F(PhysicsTest, AVolumeMovedOntoTheWalkerByCodeIsEntered) {
  floor();
  GameObject* v = box("Volume", Vec3(50, 1.5f, 0), Vec3(2, 3, 2), true);
  walker(Vec3(0, 0, 0));
  frames(1);
  EXPECT_EQ(heard(), Heard{});
  v->transform().setPosition(Vec3(0, 1.5f, 0));
  frames(1);
  EXPECT_EQ(heard(), (Heard{"Volume.enter:Walker", "Walker.enter:Volume"}));
}

TEST_F(PhysicsTest, AKinematicBodyHoldsStillAndAFreeOneFalls) {
  floor();
  GameObject* held = box("Held", Vec3(0, 5, 0), Vec3(1, 1, 1));
  held->addComponent<Rigidbody>()->isKinematic = true;
  GameObject* free = box("Free", Vec3(3, 5, 0), Vec3(1, 1, 1));
  free->addComponent<Rigidbody>();
  frames(120);
  EXPECT_EQ(held->transform().position(), Vec3(0, 5, 0));
  EXPECT_NEAR(free->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, ABodyHittingTheFloorStartsOneCollision) {
  floor();
  GameObject* b = box("Crate", Vec3(0, 2, 0), Vec3(1, 1, 1));
  b->addComponent<Rigidbody>();
  int hits = 0;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    for (const auto& line : heard()) hits += line == "Crate.hit:Floor";
  }
  EXPECT_EQ(hits, 1);
}

TEST_F(PhysicsTest, SwitchedOffLayersAndIgnoredPairsPassThrough) {
  struct Case {
    const char* name;
    bool layerOff;
    bool ignore;
    bool fallsThrough;
  };
  const Case cases[] = {
      {"collides", false, false, false},
      {"layers switched off", true, false, true},
      {"pair ignored", false, true, true},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    GameObject* ground = floor();
    GameObject* b = box("Crate", Vec3(0, 2, 0), Vec3(1, 1, 1));
    b->layer = 8;
    b->addComponent<Rigidbody>();
    if (c.layerOff) e().service<hd::PhysicsWorld>().setLayerCollision(0, 8, false);
    if (c.ignore) e().service<hd::PhysicsWorld>().ignoreCollision(*ground->getComponent<Collider>(), *b->getComponent<Collider>());
    frames(90);
    EXPECT_EQ(b->transform().position().y < -1.0f, c.fallsThrough) << c.name;
  }
}

TEST_F(PhysicsTest, IgnoringAPairThatAlreadyTouchesLetsItGo) {
  GameObject* ground = floor();
  GameObject* b = box("Crate", Vec3(0, 0.5f, 0), Vec3(1, 1, 1));
  b->addComponent<Rigidbody>();
  frames(30);
  ASSERT_NEAR(b->transform().position().y, 0.5f, 0.05f);
  e().service<hd::PhysicsWorld>().ignoreCollision(*ground->getComponent<Collider>(), *b->getComponent<Collider>());
  EXPECT_TRUE(e().service<hd::PhysicsWorld>().isIgnoring(*b->getComponent<Collider>(), *ground->getComponent<Collider>()));
  frames(60);
  EXPECT_LT(b->transform().position().y, -1.0f);
}

TEST_F(PhysicsTest, RaysHitTheNearestSolidAndTriggersOnlyWhenAsked) {
  floor();
  GameObject* v = box("Volume", Vec3(0, 2, 0), Vec3(2, 2, 2), true);
  frames(1);
  auto solid = e().service<hd::PhysicsWorld>().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 50);
  ASSERT_TRUE(solid);
  EXPECT_EQ(solid->collider->gameObject()->name(), "Floor");
  EXPECT_NEAR(solid->distance, 10.0f, 1e-3f);
  auto any = e().service<hd::PhysicsWorld>().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 50, true);
  ASSERT_TRUE(any);
  EXPECT_EQ(any->collider->gameObject(), v);
  EXPECT_FALSE(e().service<hd::PhysicsWorld>().raycast(Vec3(0, 10, 0), Vec3(0, 1, 0), 50));
}

TEST_F(PhysicsTest, NothingMovesWhileTimeStandsStill) {
  floor();
  GameObject* b = box("Crate", Vec3(0, 5, 0), Vec3(1, 1, 1));
  b->addComponent<Rigidbody>();
  e().time().timeScale = 0;
  frames(30);
  EXPECT_EQ(b->transform().position(), Vec3(0, 5, 0));
}

}  // namespace
}  // namespace hd::test
