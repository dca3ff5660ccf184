#include "engine/media/camera.hpp"

#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

class CameraTest : public ComponentTest {};

TEST_F(CameraTest, MainIsTheDeepestEnabledCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto* house = add<Camera>("HouseCam");
  auto* street = add<Camera>("StreetCam");
  EXPECT_EQ(Camera::main(), house) << "equal depth: the first in scene order";
  street->depth = 1;
  EXPECT_EQ(Camera::main(), street);
  GameObject* rig = e().createObject("Rig");
  auto* car = add<Camera>("CarCam", rig);
  car->depth = 5;
  EXPECT_EQ(Camera::main(), car);
  rig->setActive(false);
  EXPECT_EQ(Camera::main(), street) << "a camera under an inactive parent does not count";
  street->setEnabled(false);
  EXPECT_EQ(Camera::main(), house);
  house->depth = -1;
  EXPECT_EQ(Camera::main(), house) << "a lone camera is main whatever its depth";
  ASSERT_EQ(set(*house, "enabled", false), "");
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, KeptAliveCamerasCountAfterTheScene) {
  auto* kept = add<Camera>("KeptCam");
  e().dontDestroyOnLoad(kept->gameObject());
  auto* local = add<Camera>("SceneCam");
  EXPECT_EQ(Camera::main(), local) << "the active scene comes first in scene order";
  kept->depth = 1;
  EXPECT_EQ(Camera::main(), kept);
}

}  // namespace
}  // namespace hd::test
