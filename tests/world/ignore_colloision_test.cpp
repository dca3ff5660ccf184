// The cars' collision filter: a bump into a layer-8 street prop makes the physics world ignore
// that pair from then on; props on other layers keep blocking.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "world/IgnoreColloision.hpp"
#include "engine/physics/contacts.hpp"

namespace {

class IgnoreColloisionTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
    hd::GameObject* o = e().createObject("PlayerCar");
    car = o->addComponent<hd::Collider>();
    o->addComponent<IgnoreColloision>();
  }
  hd::Collider& prop(int layer) {
    hd::GameObject* o = e().createObject("Cone");
    o->layer = layer;
    o->transform().setPosition({5.0f * float(++props_), 0, 20});
    return *o->addComponent<hd::Collider>();
  }
  hd::PhysicsWorld& physics() { return e().service<hd::PhysicsWorld>(); }

  hd::Collider* car = nullptr;

 private:
  int props_ = 0;
};

TEST_F(IgnoreColloisionTest, ABumpIntoALayerEightPropIgnoresThatPairFromThenOn) {
  hd::Collider& cone = prop(8);
  hd::Collider& other = prop(8);
  hd::reportCollision(*car, cone);
  EXPECT_TRUE(physics().isIgnoring(*car, cone));
  EXPECT_TRUE(physics().isIgnoring(cone, *car));
  EXPECT_FALSE(physics().isIgnoring(*car, other)) << "only the prop it touched";
}

TEST_F(IgnoreColloisionTest, PropsOnOtherLayersKeepBlocking) {
  for (int layer : {0, 7, 9, 31}) {
    SCOPED_TRACE(layer);
    hd::Collider& wall = prop(layer);
    hd::reportCollision(*car, wall);
    EXPECT_FALSE(physics().isIgnoring(*car, wall));
  }
}

TEST_F(IgnoreColloisionTest, ItIsTheCarsLayerThatDoesNotCount) {
  car->gameObject()->layer = 8;
  hd::Collider& kerb = prop(0);
  hd::reportCollision(*car, kerb);
  EXPECT_FALSE(physics().isIgnoring(*car, kerb));
}

TEST_F(IgnoreColloisionTest, ABodyWithoutAColliderOfItsOwnIsLeftAlone) {
  hd::GameObject* ghost = e().createObject("Ghost");
  ghost->addComponent<IgnoreColloision>();
  hd::Collider& cone = prop(8);
  // Only the filter's object is told; it has nothing to pair the cone with, and must not fail.
  for (const auto& c : ghost->components()) c->onCollisionEnter(cone);
  EXPECT_FALSE(physics().isIgnoring(cone, cone));
}

}  // namespace
