// A car's drawn wheels follow its ray-cast wheels: they roll with the distance driven, forwards
// or back, the front ones steer, and a parked car's wheels stand still.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/vehicle/vehicle_wheel.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace hd::test {
namespace {

// Drives a physics car for a set number of 1/60 s frames and compares the drawn wheels with the
// car's measured movement and steering. The helper hangs a wheel object under the car, and the
// tests then set throttle and steer on the shared input before running frames. Roll is read
// straight from the wheel component, while steering is worked out from the wheel's local rotation.
class VehicleWheelTest : public PhysicsTest {
 protected:
  VehicleWheel* wheel(GameObject* car, bool front) {
    GameObject* w = e().createObject(front ? "FrontWheel" : "RearWheel", car);
    w->transform().setLocalPosition(Vec3(0.95f, 0.35f, front ? 1.3f : -1.3f));
    auto* v = w->addComponent<VehicleWheel>();
    v->front = front;
    return v;
  }
  // The axle's turn about the vertical, whatever the roll: Euler angles would fold the two.
  float yaw(VehicleWheel* w) {
    // Rolling spins the wheel about this axle and leaves it where it is, so what moves it is
    // steering. A turn of 30 degrees about y takes (1, 0, 0) to (0.87, 0, -0.5), and atan2(0.5,
    // 0.87) gives 30 back.
    const Vec3 axle = w->transform().localRotation() * Vec3(1, 0, 0);
    return std::atan2(-axle.z, axle.x) * 57.2958f;
  }
};

TEST_F(VehicleWheelTest, RollsByTheDistanceDrivenOverItsRadius) {
  floor();
  GameObject* c = car(Vec3(0, 0.1f, 0));
  VehicleWheel* rear = wheel(c, false);
  e().input().throttle = 1;
  frames(60);
  const float before = c->transform().position().z;
  const float rolled = rear->rollDegrees();
  frames(1);
  const float metres = c->transform().position().z - before;
  ASSERT_GT(metres, 0.01f);
  float step = rear->rollDegrees() - rolled;
  // The roll angle can wrap between the two readings: from 350 to 10 degrees the difference is
  // -340, and adding one turn gives the true 20.
  if (step < 0) step += 360.0f;
  EXPECT_NEAR(step, metres / rear->radius * 57.2958f, 2.0f);
}

TEST_F(VehicleWheelTest, RollsBackInReverse) {
  floor();
  GameObject* c = car(Vec3(0, 0.1f, 0));
  VehicleWheel* rear = wheel(c, false);
  e().input().throttle = -1;
  frames(30);
  ASSERT_LT(c->getComponent<VehicleController>()->forwardSpeed(), -0.5f);
  EXPECT_LT(rear->rollDegrees(), 0.0f);
}

TEST_F(VehicleWheelTest, OnlyTheFrontWheelsSteer) {
  floor();
  GameObject* c = car(Vec3(0, 0.1f, 0));
  VehicleWheel* front = wheel(c, true);
  VehicleWheel* rear = wheel(c, false);
  e().input().throttle = 1;
  e().input().steer = 1;
  frames(20);
  const auto* kit = c->getComponent<VehicleController>();
  // Without real steering the front wheel's check would pass at an angle near zero.
  ASSERT_GT(kit->steer, 0.5f);
  EXPECT_NEAR(yaw(front), kit->steer * kit->maxSteerAngle, 0.5f);
  EXPECT_NEAR(yaw(rear), 0.0f, 0.01f);
}

TEST_F(VehicleWheelTest, AParkedCarsWheelsStandStill) {
  floor();
  GameObject* c = car(Vec3(0, 0.1f, 0));
  c->getComponent<VehicleController>()->setEnabled(false);
  VehicleWheel* front = wheel(c, true);
  e().input().throttle = 1;
  e().input().steer = 1;
  frames(60);
  EXPECT_EQ(front->rollDegrees(), 0.0f);
  EXPECT_NEAR(yaw(front), 0.0f, 0.01f);
}

TEST_F(VehicleWheelTest, AWheelWithNoCarAboveItIsLeftAlone) {
  GameObject* w = e().createObject("LooseWheel");
  // The 30 degree turn is there so that a wheel writing its own rotation without a car would show.
  w->transform().setLocalEulerAngles(Vec3(0, 30, 0));
  w->addComponent<VehicleWheel>()->front = true;
  frames(10);
  EXPECT_NEAR(w->transform().localEulerAngles().y, 30.0f, 0.01f);
  EXPECT_EQ(w->getComponent<VehicleWheel>()->rollDegrees(), 0.0f);
}

}  // namespace
}  // namespace hd::test
