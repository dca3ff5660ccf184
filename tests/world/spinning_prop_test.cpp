// Spinning props: Rotate turns about the vertical at 100 degrees per second keeping its tilt,
// Rotatee circles the spot its target stood on at start while facing it, and a tyre rolls
// 5 degrees per frame about its own axle whatever the frame time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "world/Rotate.hpp"
#include "world/Rotatee.hpp"
#include "world/tyrerotate.hpp"

namespace {

using hd::Vec3;

// Runs three kinds of turning prop for a known number of frames and compares their pose with
// angles worked out by hand. Rotate and Rotatee turn by elapsed time, so 60 frames at the default
// 1/60 s stand for one second, while the tyre turns by a fixed step per frame and is therefore
// tested at two frame rates. The derived fixtures add a hub with a circling object, and a way to
// measure a wheel's roll.
class SpinningPropTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
  }
};

void expectNear(Vec3 got, Vec3 want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// One second adds 100 degrees to the yaw, 30 to 130, and the next second gives 230 although its
// frames are twice as long. Pitch 10 and roll 20 must come through unchanged.
TEST_F(SpinningPropTest, RotateSpinsAboutTheVerticalAtAHundredDegreesASecondKeepingItsTilt) {
  hd::GameObject* o = e().createObject("Rotor");
  o->transform().setEulerAngles({10, 30, 20});
  auto* spin = o->addComponent<Rotate>();
  frames(60);
  expectNear(spin->angle, {10, 130, 20});
  expectNear(o->transform().eulerAngles(), {10, 130, 20});
  frames(30, 1.0 / 30);  // another second at 30 frames a second
  expectNear(o->transform().eulerAngles(), {10, 230, 20});
}

TEST_F(SpinningPropTest, RotateStandsStillWhileTimeIsStopped) {
  hd::GameObject* o = e().createObject("Rotor");
  o->addComponent<Rotate>();
  // Six frames turn it by about 10 degrees first, so the frozen check compares against an angle
  // that has already moved.
  frames(6);
  const float before = o->transform().eulerAngles().y;
  e().time().timeScale = 0;
  frames(60);
  EXPECT_NEAR(o->transform().eulerAngles().y, before, 1e-4);
}

TEST_F(SpinningPropTest, RotateKeepsItsAngleWithinATurnOverLongRuns) {
  hd::GameObject* o = e().createObject("Rotor");
  auto* spin = o->addComponent<Rotate>();
  frames(60 * 60 * 10);  // ten minutes
  EXPECT_GE(spin->angle.y, 0);
  EXPECT_LT(spin->angle.y, 360);
  // Ten minutes make 60000 degrees, which is 166 whole turns and 240 degrees. The half-degree
  // tolerance leaves room for rounding built up over 36000 frames.
  EXPECT_NEAR(spin->angle.y, std::fmod(600.0 * 100.0, 360.0), 0.5);
}

class RotateeTest : public SpinningPropTest {
 protected:
  void SetUp() override {
    SpinningPropTest::SetUp();
    hub = e().createObject("Hub");
    hub->transform().setPosition({5, 1, 5});
    horse = e().createObject("Horse");
    horse->transform().setPosition({5, 1, 0});  // 5 units south of the hub
    // A yaw of 200 does not face the hub, so the facing checked later has to come from the
    // component.
    horse->transform().setEulerAngles({0, 200, 0});
    circler = horse->addComponent<Rotatee>();
    circler->target = hub;
  }
  // Where the horse stands after turning `degrees` about the hub (clockwise seen from above).
  static Vec3 onCircle(float degrees) {
    // At 0 degrees this gives (5, 1, 0), the starting spot, and at 90 degrees (0, 1, 5), west of
    // the hub.
    const float r = glm::radians(degrees);
    return {5 - 5 * std::sin(r), 1, 5 - 5 * std::cos(r)};
  }
  hd::GameObject* hub = nullptr;
  hd::GameObject* horse = nullptr;
  Rotatee* circler = nullptr;
};

TEST_F(RotateeTest, CirclesTheTargetFacingItAtAHundredAndFortyDegreesASecond) {
  frames(1);
  expectNear(circler->point, {5, 1, 5});
  // With the frame above this makes 60 frames, one second. The default speedMod of 2 gives 140
  // degrees, and a speedMod of 1 gives 70.
  frames(59);
  expectNear(horse->transform().position(), onCircle(140));
  const Vec3 toHub = glm::normalize(Vec3(5, 1, 5) - horse->transform().position());
  expectNear(horse->transform().forward(), toHub);
}

TEST_F(RotateeTest, SpeedModScalesTheTurn) {
  circler->speedMod = 1;
  frames(60);
  expectNear(horse->transform().position(), onCircle(70));
}

TEST_F(RotateeTest, TheCircleIsWhereTheTargetStoodAtStart) {
  frames(1);
  // Moved only after the first frame, when the centre has already been taken; the distance of 5 is
  // then still measured from the old spot.
  hub->transform().setPosition({50, 1, 50});
  frames(59);
  expectNear(horse->transform().position(), onCircle(140));
  EXPECT_NEAR(glm::distance(horse->transform().position(), Vec3(5, 1, 5)), 5, 1e-3);
}

class TyreTest : public SpinningPropTest {
 protected:
  // The wheel's roll about its own axle, in degrees, from where its up axis points.
  static float roll(const hd::GameObject* wheel) {
    // A roll about the local x axis by angle r takes up to (0, cos r, sin r), so atan2 of z and y
    // gives r back. The local rotation is used, which leaves the car's own heading out.
    const hd::Quat local = wheel->transform().localRotation();
    const Vec3 up = local * Vec3(0, 1, 0);
    return hd::wrapDegrees(glm::degrees(std::atan2(up.z, up.y)));
  }
};

TEST_F(TyreTest, RollsFiveDegreesEveryFrameSoTwiceAsFastAtSixtyFramesASecondAsAtThirty) {
  hd::GameObject* fast = e().createObject("Fast");
  fast->addComponent<tyrerotate>();
  hd::GameObject* slow = e().createObject("Slow");
  slow->addComponent<tyrerotate>();
  // Kept inactive so that the first 12 frames turn only the fast wheel; 12 x 5 = 60 degrees
  // against 6 x 5 = 30 over the same 0.2 s.
  slow->setActive(false);
  frames(12, 1.0 / 60);  // 0.2 s
  EXPECT_NEAR(roll(fast), 60, 1e-3);
  fast->setActive(false);
  slow->setActive(true);
  frames(6, 1.0 / 30);  // 0.2 s
  EXPECT_NEAR(roll(slow), 30, 1e-3);
}

TEST_F(TyreTest, TurnsAboutItsOwnAxleUnderATurnedCar) {
  hd::GameObject* car = e().createObject("Car");
  car->transform().setEulerAngles({0, 93, 0});
  hd::GameObject* wheel = e().createObject("WheelFL", car);
  wheel->transform().setLocalPosition({-0.9f, 0.35f, 1.3f});
  wheel->addComponent<tyrerotate>();
  // Taken before the frames run: a wheel that turned about a world axis would swing its right axis
  // away from the car's.
  const Vec3 axle = car->transform().right();
  frames(7);
  expectNear(wheel->transform().right(), axle, 1e-4f);
  EXPECT_NEAR(roll(wheel), 35, 1e-3);
  expectNear(wheel->transform().localPosition(), {-0.9f, 0.35f, 1.3f}, 1e-6f);
}

}  // namespace
