// The bot's thumb on the walking stick: the stick is read relative to the main camera's
// flattened heading, so a wanted world direction must come out turned into the camera's frame;
// and a route's points are met in order, floor by floor.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/media/camera.hpp"
#include "bot/walk_steering.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace {

using game::WalkSteering;
using hd::Vec2;
using hd::Vec3;

class WalkSteeringTest : public hd::test::EngineTest {
 protected:
  hd::Camera* camera(Vec3 euler) {
    hd::GameObject* o = e().createObject("Camera");
    o->transform().setEulerAngles(euler);
    return o->addComponent<hd::Camera>();
  }
};

struct Turn {
  Vec3 cameraEuler;
  Vec3 world;
  Vec2 stick;
};

TEST_F(WalkSteeringTest, TheStickIsTheWorldDirectionSeenFromTheCamera) {
  // Camera yaw 0 looks along +z (its right is +x); yaw 180 looks along -z; a pitch changes nothing.
  for (const Turn& t : {Turn{{0, 0, 0}, {0, 0, 1}, {0, 1}}, Turn{{0, 0, 0}, {1, 0, 0}, {1, 0}},
                        Turn{{20, 180, 0}, {0, 0, -1}, {0, 1}}, Turn{{20, 180, 0}, {-1, 0, 0}, {1, 0}},
                        Turn{{0, 90, 0}, {1, 0, 0}, {0, 1}}, Turn{{0, 90, 0}, {0, 0, 1}, {-1, 0}},
                        Turn{{90, 0, 0}, {0, 0, 1}, {0, 1}}}) {
    const Vec2 s = WalkSteering::stickFor(t.world * 3.0f, camera(t.cameraEuler));
    EXPECT_NEAR(s.x, t.stick.x, 1e-4f) << t.cameraEuler.x << "," << t.cameraEuler.y;
    EXPECT_NEAR(s.y, t.stick.y, 1e-4f) << t.cameraEuler.x << "," << t.cameraEuler.y;
  }
}

TEST_F(WalkSteeringTest, PointsAreMetInOrderAndOnTheirOwnFloor) {
  WalkSteering walk(0.6f);
  // Up the stairs: the foot of the flight, its top, then a room on the upper floor.
  walk.follow(game::NavRoute{{Vec3(0, 1, 0), Vec3(-10, 6, 0), Vec3(-10, 6, 5)}, {}, 0});
  const hd::Camera* cam = camera({0, 0, 0});
  // 0.4 m short of the foot: not yet met (the ends of a slope are met closely), so it still heads there.
  EXPECT_NEAR(walk.stick(Vec3(0.4f, 1, 0), cam).x, -1.0f, 1e-4f);
  EXPECT_NEAR(walk.stick(Vec3(0.1f, 1, 0), cam).x, -1.0f, 1e-4f);  // met: on to the top of the flight
  // Right below the top, on the ground floor: the top is not met, so the walk does not go on.
  const Vec2 under = walk.stick(Vec3(-10, 1, 0.1f), cam);
  EXPECT_NEAR(under.x, 0.0f, 1e-4f);
  EXPECT_NEAR(under.y, -1.0f, 1e-4f);
  EXPECT_FALSE(walk.atGoal(Vec3(-10, 6, 5)));
  // On the upper floor the top is met and the walk goes on to the goal, easing off before it.
  const Vec2 up = walk.stick(Vec3(-10, 6, 0.1f), cam);
  EXPECT_NEAR(up.y, 1.0f, 1e-4f);
  EXPECT_NEAR(glm::length(walk.stick(Vec3(-10, 6, 4.4f), cam)), 0.5f, 1e-3f);
  EXPECT_TRUE(walk.atGoal(Vec3(-10, 6, 4.9f)));
  EXPECT_EQ(walk.stick(Vec3(-10, 6, 4.9f), cam), Vec2(0.0f));
}

}  // namespace
