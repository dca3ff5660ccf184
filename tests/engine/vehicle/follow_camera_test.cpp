// The follow camera: behind the target (or on its own heading), never looking through a wall at
// it: pulled in front of a blocker at once and eased back out, or, for fixed scenery when it
// fades blockers, the blocker faded away and back.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/mesh_renderer.hpp"
#include "engine/media/model_renderer.hpp"
#include "engine/physics/collider.hpp"
#include "engine/vehicle/follow_camera.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

// The target at the origin facing +x; the camera 5 m behind it and 2 m up, so its line from
// the focus (1 m up) runs from (0, 1, 0) to (-5, 2, 0).
class FollowCameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    target = e().createObject("Target");
    target->addComponent<Collider>();  // its own collider never blocks the view
    target->transform().setEulerAngles(Vec3(0, 90, 0));
    cam = e().createObject("Cam")->addComponent<FollowCamera>();
    cam->target = target;
    cam->distance = 5;
    cam->height = 2;
  }
  // A wall across the line, `x` metres along it (towards -x), its face towards the target at x + 0.2.
  GameObject* wallAt(float x, bool body = false) {
    GameObject* wall = e().createObject("Wall");
    wall->transform().setPosition(Vec3(x, 1, 0));
    wall->addComponent<Collider>()->size = Vec3(0.4f, 6, 10);
    if (body) wall->addComponent<Rigidbody>()->isKinematic = true;
    wall->addComponent<MeshRenderer>();
    e().createObject("Window", wall)->addComponent<ModelRenderer>();
    return wall;
  }
  float fullReach() const { return glm::length(Vec3(-5, 1, 0)); }
  Vec3 camera() const { return cam->transform().position(); }

  GameObject* target = nullptr;
  FollowCamera* cam = nullptr;
};

TEST_F(FollowCameraTest, KeepsBehindTheTargetOrItsOwnHeading) {
  frames(1);
  EXPECT_NEAR(glm::distance(camera(), Vec3(-5, 2, 0)), 0.0f, 1e-4f);
  cam->followHeading = false;
  cam->transform().setPosition(Vec3(0, 2, 5));
  cam->transform().setEulerAngles(Vec3(0, 180, 0));  // looking along -z
  frames(1);
  EXPECT_NEAR(glm::distance(camera(), Vec3(0, 2, 5)), 0.0f, 1e-4f);
}

TEST_F(FollowCameraTest, WithNothingBetweenItStandsAtFullReach) {
  wallAt(-9);  // beyond the camera and its margin
  frames(3);
  EXPECT_NEAR(cam->currentReach(), fullReach(), 1e-4f);
  EXPECT_NEAR(glm::distance(camera(), Vec3(-5, 2, 0)), 0.0f, 1e-4f);
}

// Where a wall stands along the line, and how far in front of it (on the target's side) the
// camera must end up.
struct Blocker {
  const char* what;
  float wallX;
};

class FollowCameraPullIn : public FollowCameraTest, public ::testing::WithParamInterface<Blocker> {};

TEST_P(FollowCameraPullIn, AWallOnTheLinePullsTheCameraInFrontOfIt) {
  const float x = GetParam().wallX;
  wallAt(x);
  frames(2);  // the wall enters the world at the first step
  EXPECT_GT(camera().x, x + 0.2f) << GetParam().what;  // on the target's side of the wall
  EXPECT_LT(camera().x, 0.0f);
  EXPECT_LT(cam->currentReach(), fullReach());
}

INSTANTIATE_TEST_SUITE_P(Blockers, FollowCameraPullIn,
                         ::testing::Values(Blocker{"halfway", -3.0f},
                                           Blocker{"its face exactly where the camera would stand", -5.2f},
                                           Blocker{"just behind the camera, within its near reach", -5.35f}));

TEST_F(FollowCameraTest, EasesBackOutWhenTheLineClears) {
  GameObject* wall = wallAt(-3);
  frames(2);
  const float pulled = cam->currentReach();
  wall->transform().setPosition(Vec3(50, 1, 0));
  frames(2);
  EXPECT_GT(cam->currentReach(), pulled);
  EXPECT_LT(cam->currentReach(), fullReach() - 0.5f);  // no jump back
  frames(180);
  EXPECT_NEAR(cam->currentReach(), fullReach(), 1e-2f);
}

TEST_F(FollowCameraTest, FadingKeepsTheReachAndFadesFixedSceneryOverAQuarterSecond) {
  cam->fadeBlockers = true;
  GameObject* wall = wallAt(-3);
  auto* mesh = wall->getComponent<MeshRenderer>();
  auto* window = wall->child(0)->getComponent<ModelRenderer>();
  frames(2);
  EXPECT_NEAR(cam->currentReach(), fullReach(), 1e-4f);
  EXPECT_GT(mesh->fade, 0.0f);
  EXPECT_LT(mesh->fade, 0.5f);  // on its way, not popped
  frames(15);
  EXPECT_FLOAT_EQ(mesh->fade, 1.0f);
  EXPECT_FLOAT_EQ(window->fade, 1.0f);  // the wall's parts fade with it
  EXPECT_FLOAT_EQ(cam->fadeOf(*wall->getComponent<Collider>()), 1.0f);

  wall->transform().setPosition(Vec3(50, 1, 0));  // out of the way
  frames(3);
  EXPECT_GT(mesh->fade, 0.5f);
  frames(15);
  EXPECT_FLOAT_EQ(mesh->fade, 0.0f);
  EXPECT_FLOAT_EQ(window->fade, 0.0f);
}

TEST_F(FollowCameraTest, FadingStillPullsInFrontOfABody) {
  cam->fadeBlockers = true;
  GameObject* car = wallAt(-3, true);
  frames(2);
  EXPECT_GT(camera().x, -3 + 0.2f);
  EXPECT_FLOAT_EQ(car->getComponent<MeshRenderer>()->fade, 0.0f);
}

TEST_F(FollowCameraTest, SwitchedOffItRestoresWhatItFaded) {
  cam->fadeBlockers = true;
  GameObject* wall = wallAt(-3);
  frames(20);
  ASSERT_FLOAT_EQ(wall->getComponent<MeshRenderer>()->fade, 1.0f);
  cam->setEnabled(false);
  EXPECT_FLOAT_EQ(wall->getComponent<MeshRenderer>()->fade, 0.0f);
  EXPECT_FLOAT_EQ(wall->child(0)->getComponent<ModelRenderer>()->fade, 0.0f);
}

TEST_F(FollowCameraTest, ItFadesNothingWhileAnotherCamerasPictureIsShown) {
  cam->fadeBlockers = true;
  auto* own = cam->gameObject()->addComponent<Camera>();
  own->depth = 0;
  GameObject* wall = wallAt(-3);
  frames(20);
  ASSERT_FLOAT_EQ(wall->getComponent<MeshRenderer>()->fade, 1.0f);
  GameObject* task = e().createObject("TaskCamera");
  task->addComponent<Camera>()->depth = 1;
  frames(1);
  EXPECT_FLOAT_EQ(wall->getComponent<MeshRenderer>()->fade, 0.0f);
  e().destroy(task);
  frames(3);
  EXPECT_GT(wall->getComponent<MeshRenderer>()->fade, 0.0f);
}

TEST_F(FollowCameraTest, ACutShowsTheNewViewWithoutFadingOver) {
  cam->fadeBlockers = true;
  GameObject* wall = wallAt(-3);
  frames(20);
  ASSERT_FLOAT_EQ(wall->getComponent<MeshRenderer>()->fade, 1.0f);
  target->transform().setEulerAngles(Vec3(0, -90, 0));  // turned round: the camera now stands east of her
  frames(1);
  EXPECT_FLOAT_EQ(wall->getComponent<MeshRenderer>()->fade, 0.0f);
}

TEST_F(FollowCameraTest, ABlockerDestroyedWhileFadedIsForgotten) {
  cam->fadeBlockers = true;
  GameObject* wall = wallAt(-3);
  frames(5);
  const Collider& collider = *wall->getComponent<Collider>();
  ASSERT_GT(cam->fadeOf(collider), 0.0f);
  e().destroy(wall);
  frames(3);  // no use of the gone wall's renderers
  EXPECT_NEAR(cam->currentReach(), fullReach(), 1e-4f);
}

}  // namespace
}  // namespace hd::test
