// Cars on ray-cast wheels: parked while the controller is off or the body kinematic; driven
// by the throttle and steering otherwise.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.hpp"

namespace hd::test {
namespace {

TEST_F(PhysicsTest, AParkedCarStaysExactlyWhereItWasPut) {
  floor();
  GameObject* c = car(Vec3(2, 0.1f, 3));
  c->getComponent<VehicleController>()->setEnabled(false);
  e().input().throttle = 1;
  frames(120);
  EXPECT_EQ(c->transform().position(), Vec3(2, 0.1f, 3));
}

TEST_F(PhysicsTest, AKinematicCarDoesNotMoveUnderThrottle) {
  floor();
  GameObject* c = car(Vec3(0, 0.1f, 0));
  c->getComponent<Rigidbody>()->isKinematic = true;
  e().input().throttle = 1;
  frames(120);
  EXPECT_EQ(c->transform().position(), Vec3(0, 0.1f, 0));
}

TEST_F(PhysicsTest, ThrottleDrivesForwardAndSteeringTurnsRight) {
  floor();
  GameObject* c = car(Vec3(0, 0.1f, 0));
  e().input().throttle = 1;
  frames(180);
  const Vec3 straight = c->transform().position();
  EXPECT_GT(straight.z, 15.0f);
  EXPECT_NEAR(straight.x, 0.0f, 0.5f);
  EXPECT_GT(c->getComponent<VehicleController>()->forwardSpeed(), 5.0f);
  e().input().steer = 1;
  frames(120);
  EXPECT_GT(c->transform().position().x, straight.x + 3.0f);  // right is +x when heading +z
}

TEST_F(PhysicsTest, TopSpeedIsHeld) {
  floor();
  GameObject* c = car(Vec3(0, 0.1f, 0));
  c->getComponent<VehicleController>()->maxSpeed = 10;
  e().input().throttle = 1;
  frames(900);
  EXPECT_LT(c->getComponent<VehicleController>()->forwardSpeed(), 10.8f);
}

TEST_F(PhysicsTest, ACarMovedByCodeJumpsThereAndStops) {
  floor();
  GameObject* c = car(Vec3(0, 0.1f, 0));
  e().input().throttle = 1;
  frames(120);
  e().input().throttle = 0;
  c->transform().setPosition(Vec3(50, 0.1f, 50));
  frames(1);
  EXPECT_NEAR(c->transform().position().x, 50.0f, 0.05f);
  EXPECT_LT(std::abs(c->getComponent<VehicleController>()->forwardSpeed()), 0.5f);
}

}  // namespace
}  // namespace hd::test
