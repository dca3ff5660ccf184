// Transform::rotateAround: a swing about a world-space line moves and turns the object
// together, also under a moved and turned parent.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

class RotateAroundTest : public EngineTest {};

void expectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
  EXPECT_NEAR(got.z, want.z, 1e-4);
}

TEST_F(RotateAroundTest, SwingsPositionAndFacingAboutTheWorldLine) {
  GameObject* o = e().createObject("o");
  o->transform().setPosition({3, 2, 0});
  // Seen from the line through x = 1 the object is at (2, 2, 0). The quarter turn takes that
  // offset to (0, 2, -2), and adding (1, 0, 0) back gives (1, 2, -2). The height along the axis is
  // untouched.
  o->transform().rotateAround({1, 0, 0}, {0, 1, 0}, 90);
  expectNear(o->transform().position(), {1, 2, -2});
  // Facing +z before; a quarter turn about up (clockwise seen from above) faces +x.
  expectNear(o->transform().forward(), {1, 0, 0});
  // The opposite swing must undo both the move and the turn.
  o->transform().rotateAround({1, 0, 0}, {0, 1, 0}, -90);
  expectNear(o->transform().position(), {3, 2, 0});
  expectNear(o->transform().forward(), {0, 0, 1});
}

TEST_F(RotateAroundTest, AnAxisOfAnyLengthOrAChildObjectGivesTheSameWorldResult) {
  GameObject* parent = e().createObject("parent");
  parent->transform().setPosition({10, 0, 5});
  parent->transform().setEulerAngles({0, 45, 0});
  // Moved, turned and scaled, the parent makes the child's local values differ from its world
  // values, so a swing worked out in local space would miss.
  parent->transform().setLocalScale(Vec3(2));
  GameObject* child = e().createObject("child", parent);
  child->transform().setPosition({12, 1, 5});
  GameObject* root = e().createObject("root");
  root->transform().setPosition({12, 1, 5});
  // Gives the root the same world pose as the child, so that the results can be compared directly.
  root->transform().setRotation(child->transform().rotation());

  // The axis is three units long here and one unit below. The offset (2, 1, 0) turns to (-2, 1,
  // 0), which lands at (8, 1, 5) either way.
  child->transform().rotateAround({10, 0, 5}, {0, 3, 0}, 180);
  root->transform().rotateAround({10, 0, 5}, {0, 1, 0}, 180);
  expectNear(child->transform().position(), {8, 1, 5});
  expectNear(child->transform().position(), root->transform().position());
  expectNear(child->transform().forward(), root->transform().forward());
}

TEST_F(RotateAroundTest, AZeroAxisLeavesTheObjectAlone) {
  GameObject* o = e().createObject("o");
  o->transform().setPosition({3, 0, 0});
  // An axis without length has no direction, and normalising it would divide by zero. A NaN from
  // that would fail the comparisons below.
  o->transform().rotateAround({0, 0, 0}, {0, 0, 0}, 90);
  expectNear(o->transform().position(), {3, 0, 0});
  expectNear(o->transform().forward(), {0, 0, 1});
}

}  // namespace
}  // namespace hd::test
