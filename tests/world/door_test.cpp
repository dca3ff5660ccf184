// Doors and gates: the school gate opens for whatever is inside its volume, the house door for
// its Player standing closer than 1.8 units, and a shop door for the player's entry, closing
// 5 seconds after each entry.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/media/animator.hpp"
#include "engine/physics/collider.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "world/Gate.hpp"
#include "world/door_open.hpp"
#include "world/triggerdoor.hpp"
#include "engine/physics/contacts.hpp"

namespace {

using hd::Vec3;

// Checks three kinds of door by the animator flag each one sets: "IsOpen" for the gate, "open" for
// the other two. The gate and the shop door react to contacts, which the tests report directly to
// the door's volume. The house door measures the distance to its Player in every frame, so its
// tests move the Player and step once. The shop door closes through a delayed animeclose call,
// which needs frames to come due.
class DoorTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
  }
  // A door object with its animator and a trigger volume.
  hd::GameObject* door(const std::string& name) {
    hd::GameObject* o = e().createObject(name);
    o->addComponent<hd::Animator>()->states = {"Closed", "Open"};
    o->addComponent<hd::Collider>()->isTrigger = true;
    return o;
  }
  // Far from the doors, so only the reported contacts count.
  hd::Collider& body(const std::string& tag) {
    hd::GameObject* o = e().createObject("Body " + tag);
    o->setTag(tag);
    // The counter goes up first, so bodies stand at 110, 120 and so on, apart from one another as
    // well.
    o->transform().setPosition({100.0f + 10.0f * float(++bodies_), 0, 0});
    return *o->addComponent<hd::Collider>();
  }
  static hd::Collider& volume(hd::GameObject* o) { return *o->getComponent<hd::Collider>(); }
  static bool open(hd::GameObject* o, const char* parameter) {
    return o->getComponent<hd::Animator>()->getBool(parameter);
  }

 private:
  int bodies_ = 0;
};

TEST_F(DoorTest, TheGateOpensForAnyColliderAndClosesWhenItLeaves) {
  hd::GameObject* o = door("SchoolGate");
  o->addComponent<Gate>()->anm = o->getComponent<hd::Animator>();
  frames(1);
  // Each visitor leaves before the next arrives, so every round starts with the gate closed.
  for (const char* tag : {"Player", "Untagged", "Wasteted"}) {
    SCOPED_TRACE(tag);
    hd::Collider& visitor = body(tag);
    hd::reportTriggerEnter(volume(o), visitor);
    EXPECT_TRUE(open(o, "IsOpen"));
    hd::reportTriggerExit(volume(o), visitor);
    EXPECT_FALSE(open(o, "IsOpen"));
  }
}

TEST_F(DoorTest, AGateWithoutAnAnimatorIgnoresVisitors) {
  hd::GameObject* o = door("SchoolGate");
  // The object has an animator, but the gate's anm stays null. The flag remaining false shows that
  // the gate does not look one up for itself.
  o->addComponent<Gate>();
  frames(1);
  hd::reportTriggerEnter(volume(o), body("Player"));
  EXPECT_FALSE(open(o, "IsOpen"));
}

TEST_F(DoorTest, TheHouseDoorOpensOnlyWhenItsPlayerIsCloserThanOnePointEight) {
  // At the origin, so 1.8 units away is exactly 1.8 in floats.
  hd::GameObject* o = door("KitchenDoor");
  auto* d = o->addComponent<door_open>();
  hd::GameObject* mother = e().createObject("Mother");
  d->Player = mother;
  frames(1);
  ASSERT_EQ(d->anim, o->getComponent<hd::Animator>()) << "the door's own animator, fetched at start";
  struct Case {
    Vec3 offset;
    bool opens;
  };
  // The limit itself is outside: 1.79 opens, 1.8 does not. Height counts too, as the 1.7 straight
  // up shows. Near and far places alternate, so the door has to close and open again along the
  // way.
  const Case cases[] = {
      {{0, 0, 0}, true},   {{1.79f, 0, 0}, true}, {{1.8f, 0, 0}, false}, {{0, 0, -1.8f}, false},
      {{0, 1.7f, 0}, true}, {{0, 0, 1.81f}, false}, {{6, 0, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << " " << c.offset.y << " " << c.offset.z);
    mother->transform().setPosition(c.offset);
    frames(1);
    EXPECT_NEAR(d->distance, glm::length(c.offset), 1e-5);
    EXPECT_EQ(open(o, "open"), c.opens);
  }
}

TEST_F(DoorTest, AHouseDoorWithoutItsPlayerStaysAsItIs) {
  hd::GameObject* o = door("KitchenDoor");
  auto* d = o->addComponent<door_open>();
  // A value no measurement here would produce; finding it unchanged shows that nothing is measured
  // without a Player.
  d->distance = 7;
  frames(2);
  EXPECT_FALSE(open(o, "open"));
  EXPECT_EQ(d->distance, 7);
}

class ShopDoorTest : public DoorTest {
 protected:
  void SetUp() override {
    DoorTest::SetUp();
    o = door("GroceryDoor");
    shop = o->addComponent<triggerdoor>();
    // The first frame runs the door's start, which fetches its animator.
    frames(1);
  }
  hd::GameObject* o = nullptr;
  triggerdoor* shop = nullptr;
};

TEST_F(ShopDoorTest, ThePlayerOpensItAndItClosesFiveSecondsLater) {
  ASSERT_EQ(shop->anime, o->getComponent<hd::Animator>());
  hd::reportTriggerEnter(volume(o), body("Player"));
  EXPECT_TRUE(open(o, "open"));
  EXPECT_TRUE(shop->isInvoking("animeclose"));
  // 299 frames are 4.98 s; the 300th completes the five seconds.
  frames(299);
  EXPECT_TRUE(open(o, "open"));
  frames(1);
  EXPECT_FALSE(open(o, "open"));
  EXPECT_FALSE(shop->isInvoking("animeclose"));
}

TEST_F(ShopDoorTest, OtherTagsAndLeavingChangeNothing) {
  // Lower-case "player" is among them: the tag must match exactly.
  for (const char* tag : {"Untagged", "player", "Dir", "Wasteted"}) {
    SCOPED_TRACE(tag);
    hd::reportTriggerEnter(volume(o), body(tag));
    EXPECT_FALSE(open(o, "open"));
    EXPECT_FALSE(shop->isInvoking("animeclose"));
  }
  hd::Collider& player = body("Player");
  hd::reportTriggerEnter(volume(o), player);
  // Leaving neither shuts the door nor brings the close forward, unlike at the gate.
  hd::reportTriggerExit(volume(o), player);
  EXPECT_TRUE(open(o, "open")) << "only the delayed close shuts it";
}

TEST_F(ShopDoorTest, ASecondEntryWithinTheFiveSecondsSchedulesAnotherClose) {
  hd::Collider& player = body("Player");
  hd::reportTriggerEnter(volume(o), player);
  frames(180);  // 3 s
  hd::reportTriggerEnter(volume(o), player);
  // The first close still comes at 5 s; the second, at 8 s, finds the door shut.
  frames(120);
  EXPECT_FALSE(open(o, "open"));
  // The second close is still waiting, due at 3 + 5 = 8 s; the first one did not cancel it.
  EXPECT_TRUE(shop->isInvoking("animeclose"));
  // This third entry schedules a close for 10 s, but the one left from the second entry shuts the
  // door at 8 s, only three seconds after it opened.
  hd::reportTriggerEnter(volume(o), player);  // 5 s: in again
  EXPECT_TRUE(open(o, "open"));
  frames(180);  // 8 s: the second entry's close
  EXPECT_FALSE(open(o, "open"));
  EXPECT_TRUE(shop->isInvoking("animeclose"));
  // Brings the time to 10 s, when the third close runs on a door already shut and nothing is left
  // pending.
  frames(120);
  EXPECT_FALSE(shop->isInvoking("animeclose"));
}

TEST_F(DoorTest, AShopDoorEnteredBeforeItsFirstFrameStillOpens) {
  hd::GameObject* o = door("PetShopDoor");
  auto* shop = o->addComponent<triggerdoor>();
  // No frame has run, so the door's start has not yet fetched the animator; the entry has to work
  // without it.
  hd::reportTriggerEnter(volume(o), body("Player"));
  EXPECT_TRUE(open(o, "open"));
  EXPECT_TRUE(shop->isInvoking("animeclose"));
}

}  // namespace
