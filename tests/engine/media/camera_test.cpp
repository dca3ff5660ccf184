/*
 * Checks which camera Camera::main() picks: the one with the greatest depth among enabled cameras
 * on active objects, the first in scene order on a tie, and null when none qualifies. It is asked
 * again right after each change, mostly with no frame in between, so its answer has to follow
 * depth, enabling, activation and parenting at once.
 */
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
  // Disabling by field name must have the same effect as setEnabled().
  ASSERT_EQ(set(*house, "enabled", false), "");
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, KeptAliveCamerasCountAfterTheScene) {
  auto* kept = add<Camera>("KeptCam");
  // Keeping the object alive moves it behind the active scene in the order, so KeptCam loses the
  // tie although it was created first.
  e().dontDestroyOnLoad(kept->gameObject());
  auto* local = add<Camera>("SceneCam");
  EXPECT_EQ(Camera::main(), local) << "the active scene comes first in scene order";
  kept->depth = 1;
  EXPECT_EQ(Camera::main(), kept);
}

TEST_F(CameraTest, MainFollowsCamerasSwitchedOffRetaggedMovedAndDestroyed) {
  auto* house = add<Camera>("HouseCam");
  auto* street = add<Camera>("StreetCam");
  street->depth = 1;
  street->gameObject()->setTag("MainCamera");
  house->gameObject()->setTag("Untagged");
  EXPECT_EQ(Camera::main(), street) << "the tag does not pick the camera, the depth does";
  street->gameObject()->setTag("Player");
  EXPECT_EQ(Camera::main(), street);
  street->setEnabled(false);
  EXPECT_EQ(Camera::main(), house);
  street->setEnabled(true);
  EXPECT_EQ(Camera::main(), street) << "enabled again, it is main again";
  street->depth = 0;
  EXPECT_EQ(Camera::main(), house) << "a tie goes to the first in scene order";
  // Late is created after StreetCam, so moving HouseCam under it reverses the order that decided
  // the tie above.
  GameObject* late = e().createObject("Late");
  house->gameObject()->setParent(late);
  EXPECT_EQ(Camera::main(), street) << "moved under a later root, it comes second";
  late->setActive(false);
  EXPECT_EQ(Camera::main(), street);
  e().destroy(street->gameObject());
  frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
  late->setActive(true);
  EXPECT_EQ(Camera::main(), house);
}

TEST_F(CameraTest, OnlyTheRunningEnginesCamerasCount) {
  auto* mine = add<Camera>("MineCam");
  // Greater than the default 0 of the other engine's camera, so this one would win below if both
  // engines were searched.
  mine->depth = 1;
  {
    // The block ends the second engine's life before the last check, which shows that main() goes
    // back to the first engine.
    EngineConfig cfg;
    cfg.echoLogToStderr = false;
    Engine other(cfg);
    EXPECT_EQ(Camera::main(), nullptr) << "another engine's camera is not this one's";
    auto* theirs = other.createObject("TheirCam")->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), theirs);
  }
  EXPECT_EQ(Camera::main(), mine);
}

}  // namespace
}  // namespace hd::test
