// The walker: stands still where it is put, walks relative to the camera, climbs steps and
// slopes it can, is stopped by walls and steep slopes, falls, and freezes when kinematic.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/media/animator.hpp"
#include "engine/media/camera.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace hd::test {
namespace {

TEST_F(PhysicsTest, AWalkerPutOnTheFloorStaysExactlyThere) {
  floor();
  GameObject* w = walker(Vec3(1.25f, 0.02f, -3.5f));  // a hair above the floor
  frames(60);
  EXPECT_EQ(w->transform().position(), Vec3(1.25f, 0.02f, -3.5f));
  EXPECT_TRUE(w->getComponent<CharacterMotor>()->grounded());
}

TEST_F(PhysicsTest, AWalkerInTheAirFallsToTheFloor) {
  floor();
  GameObject* w = walker(Vec3(0, 3, 0));
  frames(120);
  EXPECT_NEAR(w->transform().position().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, TheStickIsReadRelativeToTheMainCamera) {
  floor();
  GameObject* w = walker(Vec3(0, 0, 0));
  GameObject* cam = e().createObject("Cam");
  cam->addComponent<Camera>();
  cam->transform().setEulerAngles(Vec3(20, 90, 0));  // looking along +x
  e().input().walk = Vec2(0, 1);
  frames(60);
  const Vec3 p = w->transform().position();
  EXPECT_GT(p.x, 3.0f);
  EXPECT_NEAR(p.z, 0.0f, 0.05f);
  EXPECT_NEAR(w->transform().eulerAngles().y, 90.0f, 1.0f);  // turned to face the way
}

TEST_F(PhysicsTest, HiddenControlsAndAKinematicBodyKeepTheWalkerStill) {
  floor();
  GameObject* w = walker(Vec3(0, 0, 0));
  GameObject* controls = e().createObject("Controls");
  w->getComponent<CharacterMotor>()->controls = controls;
  e().input().walk = Vec2(0, 1);
  controls->setActive(false);
  frames(30);
  EXPECT_EQ(w->transform().position(), Vec3(0, 0, 0));
  controls->setActive(true);
  w->getComponent<Rigidbody>()->isKinematic = true;
  frames(30);
  EXPECT_EQ(w->transform().position(), Vec3(0, 0, 0));
  w->getComponent<Rigidbody>()->isKinematic = false;
  frames(30);
  EXPECT_GT(w->transform().position().z, 1.0f);
}

TEST_F(PhysicsTest, TheWalkersAnimatorHearsHowFastItGoes) {
  floor();
  GameObject* w = walker(Vec3(0, 0, 0));
  auto* animator = w->addComponent<Animator>();
  frames(5);
  EXPECT_EQ(animator->getFloat("Speed"), 0.0f);
  e().input().walk = Vec2(0, 1);
  frames(30);
  EXPECT_NEAR(animator->getFloat("Speed"), w->getComponent<CharacterMotor>()->speed, 0.05f);
  e().input().walk = Vec2(0, 0);
  frames(2);
  EXPECT_EQ(animator->getFloat("Speed"), 0.0f);
}

TEST_F(PhysicsTest, AWallStopsTheWalkerAndItSlidesAlongIt) {
  floor();
  box("Wall", Vec3(0, 1.5f, 3), Vec3(20, 3, 0.4f));
  GameObject* w = walker(Vec3(0, 0, 0));
  e().input().walk = Vec2(0.5f, 1);
  frames(180);
  const Vec3 p = w->transform().position();
  EXPECT_LT(p.z, 3 - 0.2f - 0.35f);
  EXPECT_GT(p.x, 2.0f);
}

TEST_F(PhysicsTest, StairsOfWalkableRisesAreClimbedAndATallLedgeIsNot) {
  struct Case {
    float rise;
    bool climbs;
  };
  for (const Case c : {Case{0.4f, true}, Case{0.8f, false}}) {
    TearDown();
    SetUp();
    floor();
    for (int i = 0; i < 10; ++i) {
      const float top = c.rise * float(i + 1);
      box("Step", Vec3(0, top / 2, 2 + 0.6f * float(i) + 0.3f), Vec3(3, top, 0.6f));
    }
    GameObject* w = walker(Vec3(0, 0, 0));
    e().input().walk = Vec2(0, 1);
    float highest = 0;
    for (int i = 0; i < 240; ++i) {
      frames(1);
      highest = std::max(highest, w->transform().position().y);
    }
    EXPECT_EQ(highest > 3.0f, c.climbs) << "rise " << c.rise;
  }
}

}  // namespace
}  // namespace hd::test

namespace hd::test {
namespace {

TEST_F(PhysicsTest, AGentleRampIsWalkedUpAndASteepOneIsNot) {
  for (const float degrees : {20.0f, 65.0f}) {
    TearDown();
    SetUp();
    floor();
    GameObject* ramp = box("Ramp", Vec3(0, 0, 10), Vec3(4, 0.2f, 16));
    ramp->transform().setEulerAngles(Vec3(-degrees, 0, 0));  // rising towards +z
    GameObject* w = walker(Vec3(0, 0, 0));
    e().input().walk = Vec2(0, 1);
    frames(200);
    EXPECT_EQ(w->transform().position().y > 1.0f, degrees < 45) << degrees << " degrees";
  }
}

}  // namespace
}  // namespace hd::test
