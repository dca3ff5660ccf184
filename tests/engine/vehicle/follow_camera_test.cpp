// The follow camera: behind the target (or on its own heading), and pulled in front of a wall
// that stands between them.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

class FollowCameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    target = e().createObject("Target");
    target->addComponent<Collider>();  // its own collider never blocks the view
    cam = e().createObject("Cam")->addComponent<FollowCamera>();
    cam->target = target;
    cam->distance = 5;
    cam->height = 2;
  }
  GameObject* target = nullptr;
  FollowCamera* cam = nullptr;
};

TEST_F(FollowCameraTest, KeepsBehindTheTargetOrItsOwnHeading) {
  target->transform().setEulerAngles(Vec3(0, 90, 0));  // facing +x
  frames(1);
  EXPECT_NEAR(glm::distance(cam->transform().position(), Vec3(-5, 2, 0)), 0.0f, 1e-4f);
  cam->followHeading = false;
  cam->transform().setPosition(Vec3(0, 2, 5));
  cam->transform().setEulerAngles(Vec3(0, 180, 0));  // looking along -z
  frames(1);
  EXPECT_NEAR(glm::distance(cam->transform().position(), Vec3(0, 2, 5)), 0.0f, 1e-4f);
}

TEST_F(FollowCameraTest, AWallBetweenPullsTheCameraIn) {
  GameObject* wall = e().createObject("Wall");
  wall->transform().setPosition(Vec3(0, 1, -3));
  wall->addComponent<Collider>()->size = Vec3(10, 6, 0.4f);
  frames(2);  // the wall enters the world at the first step
  const Vec3 p = cam->transform().position();
  EXPECT_GT(p.z, -3 + 0.2f);  // stays on the target's side of the wall
  EXPECT_LT(p.z, 0.0f);
}

}  // namespace
}  // namespace hd::test
