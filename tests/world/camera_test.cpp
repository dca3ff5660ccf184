// The trailing camera and the garage's showcase camera: how far each frame moves them, and
// how one finger's drag (and nothing else) steers the orbit and the main camera's view.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/input/input_state.hpp"
#include "engine/media/camera.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "world/CameraMove2.hpp"
#include "world/folwcam.hpp"

namespace {

using hd::Vec2;
using hd::Vec3;

// Steps cameras frame by frame, normally 1/60 s each, and compares where they end up with values
// worked out by hand. One fixture hangs a camera above a player and checks how it closes the gap;
// the other puts a camera on a 10-unit circle round a vehicle and feeds it fingers through the
// engine's touch list before stepping. The orbit's speed x and the field of view carry over from
// frame to frame, so tests that loop over cases write both back first.
class CameraTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
  }
};

void expectNear(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

class FolwcamTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    hd::GameObject* cam = e().createObject("MiniMapCamera");
    cam->transform().setPosition({0, 40, 0});
    follow = cam->addComponent<folwcam>();
    player = e().createObject("Mother");
    // One frame closes 5/60, a twelfth, of the gap, so 12 and 24 give whole steps of 1 and 2. The
    // heights differ (40 and 1) so that any vertical following would show.
    player->transform().setPosition({12, 1, 24});
    follow->player = player;
  }
  Vec3 camera() const { return follow->transform().position(); }
  folwcam* follow = nullptr;
  hd::GameObject* player = nullptr;
};

TEST_F(FolwcamTest, ClosesItsShareOfTheGroundGapEachFrameAndKeepsItsHeight) {
  frames(1);  // 5 x 1/60 of the gap
  expectNear(camera(), {1, 40, 2});
  // 30/60 is half: from (1, 2) the remaining gap is (11, 22), so the camera moves on by 5.5 and
  // 11.
  follow->followSpeed = 30;  // half the gap per frame
  frames(1);
  expectNear(camera(), {6.5f, 40, 13});
}

TEST_F(FolwcamTest, ALongFrameLandsOnThePlayerWithoutOvershooting) {
  // 5 x 0.5 s is 2.5 times the gap, so the share has to stop at 1; unlimited, the camera would fly
  // on to (30, 60).
  frames(1, 0.5);
  expectNear(camera(), {12, 40, 24});
  frames(1, 0.5);
  expectNear(camera(), {12, 40, 24});
}

TEST_F(FolwcamTest, WithoutAPlayerOrWithTimeStoppedItHoldsStill) {
  e().time().timeScale = 0;
  frames(5);
  expectNear(camera(), {0, 40, 0});
  // Time runs again before the player is removed, so the second half tests the missing player
  // alone.
  e().time().timeScale = 1;
  follow->player = nullptr;
  frames(5);
  expectNear(camera(), {0, 40, 0});
}

class CameraMove2Test : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    vehicle = e().createObject("Showroom");
    vehicle->transform().setPosition({2, 0, 3});
    hd::GameObject* o = e().createObject("ShowcaseCamera");
    o->transform().setPosition({2, 2, -7});  // 10 units south of the car
    o->transform().lookAt({2, 0, 3});
    view = o->addComponent<hd::Camera>();
    orbit = o->addComponent<CameraMove2>();
    orbit->vehicleRoot = vehicle;
  }
  // Replaces all the fingers on the screen; an empty list means none. They stay down in the frames
  // that follow until the next call.
  void touches(std::vector<Vec2> deltas) {
    auto& t = e().input().touches;
    t.clear();
    for (std::size_t i = 0; i < deltas.size(); ++i)
      t.push_back(hd::Touch{int(i), Vec2(500.0f + 100.0f * float(i), 400), deltas[i]});
  }
  // Degrees the camera has travelled round the car (clockwise seen from above).
  float bearing() const {
    // The offset is negated so that the starting place, south of the car, reads 0; moving west
    // from there counts up.
    const Vec3 off = orbit->transform().position() - vehicle->transform().position();
    return glm::degrees(std::atan2(-off.x, -off.z));
  }
  hd::GameObject* vehicle = nullptr;
  hd::Camera* view = nullptr;
  CameraMove2* orbit = nullptr;
};

TEST_F(CameraMove2Test, AtRestItDriftsRoundTheCarAtATenthOfADegreePerFrame) {
  frames(1);
  EXPECT_NEAR(orbit->x, 0.005f, 1e-6);  // 0 towards 5 x 0.02 by 3/60
  EXPECT_NEAR(bearing(), 0.005f, 1e-4);
  // After 600 more frames x has settled at 0.1 and the camera has gone about 58 degrees round, so
  // the radius, height and facing below are checked well away from the start.
  frames(600);
  EXPECT_NEAR(orbit->x, 0.1f, 1e-5);
  EXPECT_NEAR(view->fieldOfView, 60, 1e-4);
  const Vec3 off = orbit->transform().position() - vehicle->transform().position();
  EXPECT_NEAR(glm::length(glm::vec2(off.x, off.z)), 10, 1e-3) << "the orbit keeps its radius";
  EXPECT_NEAR(off.y, 2, 1e-4);
  const Vec3 toCar = glm::normalize(-off);
  const Vec3 facing = orbit->transform().forward();
  EXPECT_NEAR(glm::dot(facing, toCar), 1, 1e-4) << "it keeps looking at the car";
}

TEST_F(CameraMove2Test, AOneFingerDragSteersTheOrbitAndNarrowsTheView) {
  struct Case {
    float dragX;
    float fovBefore;
    float x;    // after one frame from 0
    float fov;  // after one frame
  };
  // x moves 3/60 of the way to 5 x drag: one pixel gives 5 x 0.05 = 0.25, and the limit of two
  // gives 0.5, where ten would have given 2.5. The view narrows by 10/60 per frame but not below
  // 50.
  const Case cases[] = {
      {1, 60, 0.25f, 60 - 10.0f / 60},
      {10, 60, 0.5f, 60 - 10.0f / 60},    // a fast drag counts as 2 pixels
      {-10, 60, -0.5f, 60 - 10.0f / 60},  // the other way round
      {1, 75, 0.25f, 60 - 10.0f / 60},    // a wide view is first brought to 60
      {1, 40, 0.25f, 50},                 // a narrow one to 50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dragX << " from " << c.fovBefore);
    // The cases share one camera. Its position is not put back, so the turn is measured from the
    // bearing just before the frame.
    orbit->x = 0;
    view->fieldOfView = c.fovBefore;
    // The 3 vertical pixels enter none of the expected values: only the sideways part steers.
    touches({Vec2(c.dragX, 3)});
    const float before = bearing();
    frames(1);
    EXPECT_NEAR(orbit->x, c.x, 1e-5);
    EXPECT_NEAR(view->fieldOfView, c.fov, 1e-4);
    EXPECT_NEAR(bearing() - before, c.x, 1e-3);
  }
}

TEST_F(CameraMove2Test, AFingerThatHoldsStillKeepsTheOrbitAndTheView) {
  frames(1);
  // 0.7 and 53 are away from the resting 0.1 and 60, so any drift would show. Three frames at 0.7
  // degrees make 2.1.
  orbit->x = 0.7f;
  view->fieldOfView = 53;
  touches({Vec2(0, 0)});
  const float before = bearing();
  frames(3);
  EXPECT_NEAR(orbit->x, 0.7f, 1e-6);
  EXPECT_NEAR(view->fieldOfView, 53, 1e-6);
  EXPECT_NEAR(bearing() - before, 2.1f, 1e-3);
}

TEST_F(CameraMove2Test, TwoOrMoreFingersBehaveAsNone) {
  // Includes two fingers holding still, which must not count as the one-finger hold.
  const std::vector<std::vector<Vec2>> hands = {
      {}, {Vec2(2, 0), Vec2(-2, 0)}, {Vec2(0, 0), Vec2(0, 0)}, {Vec2(1, 1), Vec2(1, 1), Vec2(1, 1)}};
  for (const auto& fingers : hands) {
    SCOPED_TRACE(fingers.size());
    orbit->x = 1;
    view->fieldOfView = 50;
    touches(fingers);
    frames(1);
    // Both values head for rest: x from 1 to 0.955, the view from 50 to about 50.17.
    EXPECT_NEAR(orbit->x, 1 + (0.1f - 1) * 0.05f, 1e-5);
    EXPECT_NEAR(view->fieldOfView, 50 + 10.0f / 60, 1e-4);
  }
}

TEST_F(CameraMove2Test, ItNarrowsWhicheverCameraIsMain) {
  hd::GameObject* other = e().createObject("CloseUp");
  auto* main = other->addComponent<hd::Camera>();
  // The greater depth makes this the main camera, so the drag narrows it and leaves the orbit's
  // own camera at exactly 60.
  main->depth = 5;
  touches({Vec2(1, 0)});
  frames(1);
  EXPECT_NEAR(main->fieldOfView, 60 - 10.0f / 60, 1e-4);
  EXPECT_EQ(view->fieldOfView, 60);
}

}  // namespace
