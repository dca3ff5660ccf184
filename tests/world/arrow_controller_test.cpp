// The navigation arrow: which target it faces (the active "Dir" object, or the fixed target
// while a level asks), the distance it measures and logs once, and which arrow is registered.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "world/ArrowController.hpp"

namespace {

using hd::Vec3;

// Builds a small scene round one arrow, steps it with frames() and reads the arrow's yaw and its
// public distance fields. A target's bearing works out as atan2(x, z), so +z is 0 degrees, +x is
// 90 and the fixed target at -z is 180, which keeps the two kinds of target apart in the results.
// The fixture sets fixedTarget but leaves isTransform alone, so a test faces the tagged
// destination until it sets that flag itself.
class ArrowTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
    arrow = e().createObject("Arrow")->addComponent<ArrowController>();
    fixed = place("Fixed", {0, 0, -10});  // behind the arrow
    arrow->fixedTarget = fixed;
  }
  // The tag gives an object its role: "Dir" for a destination, "Player" for the body distances are
  // measured from. With no tag it is plain scenery to the arrow.
  hd::GameObject* place(const std::string& name, Vec3 at, const char* tag = nullptr) {
    hd::GameObject* o = e().createObject(name);
    if (tag) o->setTag(tag);
    o->transform().setPosition(at);
    return o;
  }
  // The direction the arrow's forward axis points, flattened to the ground.
  float yaw() const { return arrow->transform().eulerAngles().y; }
  int logged(const std::string& text) {
    int n = 0;
    // The whole text must match, so a line ending in 70 is not counted as one ending in 7.
    for (const auto& l : e().log().captured())
      if (l.text == text) ++n;
    return n;
  }

  ArrowController* arrow = nullptr;
  hd::GameObject* fixed = nullptr;
};

// Brings an angle into [0, 360), so that -36.87 and 323.13 compare as the same heading.
float wrap(float degrees) {
  while (degrees < 0) degrees += 360;
  while (degrees >= 360) degrees -= 360;
  return degrees;
}

TEST_F(ArrowTest, FacesTheActiveDestinationAndFollowsWhicheverIsShown) {
  hd::GameObject* east = place("East", {10, 0, 0}, "Dir");
  hd::GameObject* north = place("North", {0, 0, 10}, "Dir");
  // One active destination at a time: swapping which is shown must turn the arrow on the next
  // frame, so the target cannot be looked up once and kept.
  north->setActive(false);
  frames(1);
  EXPECT_NEAR(wrap(yaw()), 90, 0.01);
  east->setActive(false);
  north->setActive(true);
  frames(1);
  EXPECT_NEAR(wrap(yaw()), 0, 0.01);
}

TEST_F(ArrowTest, WithoutADestinationKeepsItsOrientationAndLastDistance) {
  place("Player", {0, 0, 0}, "Player");
  // A 6-8-10 triangle: the distance is 10 and the yaw atan2(-6, 8), about -36.87 degrees.
  hd::GameObject* dest = place("Dest", {-6, 0, 8}, "Dir");
  frames(1);
  EXPECT_NEAR(wrap(yaw()), wrap(-36.8699f), 0.01);
  EXPECT_FLOAT_EQ(arrow->_distance, 10);
  dest->setActive(false);
  frames(3);
  EXPECT_NEAR(wrap(yaw()), wrap(-36.8699f), 0.01);
  EXPECT_FLOAT_EQ(arrow->_distance, 10);
}

TEST_F(ArrowTest, DistanceNeedsBothADestinationAndAPlayer) {
  place("Dest", {3, 0, 4}, "Dir");
  frames(1);
  EXPECT_FLOAT_EQ(arrow->_distance, 0) << "no player yet";
  hd::GameObject* player = place("Player", {0, 0, 0}, "Player");
  frames(1);
  EXPECT_FLOAT_EQ(arrow->_distance, 5);
  // The player's current body: a hidden one no longer counts, the shown one does.
  player->setActive(false);
  // From (3, 0, 1) to the destination at (3, 0, 4) is 3; the hidden player would still give 5.
  place("Car", {3, 0, 1}, "Player");
  frames(1);
  EXPECT_FLOAT_EQ(arrow->_distance, 3);
}

TEST_F(ArrowTest, FixedTargetWinsWhileSetWhateverDestinationExists) {
  place("East", {10, 0, 0}, "Dir");
  // East would give 90 degrees, so 180 can come only from the fixed target.
  arrow->isTransform = true;
  frames(1);
  EXPECT_NEAR(wrap(yaw()), 180, 0.01);
  frames(5);
  EXPECT_NEAR(wrap(yaw()), 180, 0.01);
  arrow->isTransform = false;
  frames(1);
  EXPECT_NEAR(wrap(yaw()), 90, 0.01);
}

TEST_F(ArrowTest, FixedTargetIsUsedEvenWithNoDestinationAtAll) {
  arrow->isTransform = true;
  frames(1);
  EXPECT_NEAR(wrap(yaw()), 180, 0.01);
}

TEST_F(ArrowTest, LogsTheTruncatedDistanceOnTheFirstFrameOnly) {
  place("Player", {0, 0, 0}, "Player");
  // 7.9 tells truncation (7) from rounding (8).
  hd::GameObject* dest = place("Dest", {0, 0, 7.9f}, "Dir");
  frames(1);
  EXPECT_EQ(arrow->distancetraveled, 7);
  EXPECT_EQ(arrow->totaldistance, 7);
  EXPECT_TRUE(arrow->distancecheck);
  EXPECT_EQ(logged("Current Distance: 7"), 1);
  EXPECT_EQ(logged("Total Distance: 7"), 1);
  // _distance follows the move to 20, while the two whole-number fields and the log stay at the
  // first frame's 7 because distancecheck is already set.
  dest->transform().setPosition({0, 0, 20});
  frames(10);
  EXPECT_FLOAT_EQ(arrow->_distance, 20);
  EXPECT_EQ(arrow->distancetraveled, 7) << "nothing clears distancecheck";
  EXPECT_EQ(arrow->totaldistance, 7);
  EXPECT_EQ(logged("Current Distance: 7"), 1);
  EXPECT_EQ(logged("Current Distance: 20"), 0);
}

TEST_F(ArrowTest, ACheckLetThroughAgainAddsToTheTotal) {
  place("Player", {0, 0, 0}, "Player");
  hd::GameObject* dest = place("Dest", {0, 0, 4}, "Dir");
  frames(1);
  dest->transform().setPosition({0, 0, 9.99f});
  // Clearing the flag lets one more check run: distancetraveled is replaced by 9 (from 9.99),
  // while totaldistance grows from 4 to 4 + 9 = 13.
  arrow->distancecheck = false;
  frames(1);
  EXPECT_EQ(arrow->distancetraveled, 9);
  EXPECT_EQ(arrow->totaldistance, 13);
  EXPECT_EQ(logged("Total Distance: 13"), 1);
}

TEST_F(ArrowTest, FirstLivingArrowIsRegisteredAndStartKeepsTheScreenAwake) {
  frames(1);
  EXPECT_EQ(ArrowController::instance, arrow);
  EXPECT_EQ(e().app().sleepTimeout, -1);
  auto* second = e().createObject("Second")->addComponent<ArrowController>();
  frames(1);
  EXPECT_EQ(ArrowController::instance, arrow) << "the first one wins";
  EXPECT_NE(ArrowController::instance, second);
  // The second arrow is still alive but does not inherit the place: instance goes back to null,
  // and the next arrow created takes it.
  e().destroy(arrow->gameObject());
  frames(1);
  EXPECT_EQ(ArrowController::instance, nullptr);
  auto* third = e().createObject("Third")->addComponent<ArrowController>();
  frames(1);
  EXPECT_EQ(ArrowController::instance, third);
}

}  // namespace
