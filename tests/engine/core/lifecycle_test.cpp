/*
 * Pins down when a component's callbacks run and what happens to objects when they are switched,
 * destroyed or carried over a scene load. Probe components log their callbacks, and takeCalls
 * hands the log back and empties it, so each comparison sees only what happened since the last
 * one; a bare takeCalls() throws away the entries of the setup. Awake and enable calls come
 * straight from the change that causes them, while starts, updates and destruction need a frame to
 * run. The later tests use the same fixture for tags, world placement, scene loads and the reset
 * of static fields.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

using Calls = std::vector<std::string>;

class LifecycleTest : public EngineTest {};

// Holds its state in static members, which outlive the objects and the engine of a single test;
// the reset test at the end of the file needs exactly that.
struct Flags : Behaviour {
  static inline bool Raised = false;
  static inline Flags* instance = nullptr;
};

TEST_F(LifecycleTest, AwakeAndEnableRunAtOnceStartAndUpdateFollowInTheFrame) {
  probe("a");
  // Both calls are logged before any frame has run, so code that adds a component finds it awake
  // and enabled straight away.
  EXPECT_EQ(takeCalls(), (Calls{"a.awake", "a.onEnable"}));
  frames(1);
  EXPECT_EQ(takeCalls(), (Calls{"a.start", "a.update"}));
  frames(1);
  EXPECT_EQ(takeCalls(), (Calls{"a.update"}));
}

TEST_F(LifecycleTest, StartsOfAFrameAllRunBeforeItsUpdates) {
  probe("a");
  probe("b");
  takeCalls();
  frames(1);
  // The update of a comes after the start of b, so an update can rely on the others having
  // started, whatever order they were created in.
  EXPECT_EQ(takeCalls(), (Calls{"a.start", "b.start", "a.update", "b.update"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenFirstActivated) {
  GameObject* o = e().createObject("o");
  o->setActive(false);
  // Adding the component to an inactive object logs nothing, not even awake, and frames do not
  // change that.
  o->addComponent<Probe>("p");
  frames(2);
  EXPECT_TRUE(takeCalls().empty());
  o->setActive(true);
  EXPECT_EQ(takeCalls(), (Calls{"p.awake", "p.onEnable"}));
  o->setActive(false);
  o->setActive(true);
  // Awake is not repeated on the second activation. Start is missing because no frame has run
  // since the object was first activated.
  EXPECT_EQ(takeCalls(), (Calls{"p.onDisable", "p.onEnable"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyNeedsEveryAncestor) {
  GameObject* root = e().createObject("root");
  GameObject* mid = e().createObject("mid", root);
  GameObject* leaf = e().createObject("leaf", mid);
  struct Case {
    bool root, mid, leaf, expected;
  };
  // Each row sets all three flags, in the order root, mid, leaf, so no row depends on the one
  // before. For example, {true, false, true} leaves the leaf inactive although its own flag is on.
  const Case cases[] = {
      {true, true, true, true},    {false, true, true, false}, {true, false, true, false},
      {true, true, false, false},  {false, false, true, false},
  };
  for (const Case& c : cases) {
    root->setActive(c.root);
    mid->setActive(c.mid);
    leaf->setActive(c.leaf);
    EXPECT_EQ(leaf->activeInHierarchy(), c.expected) << c.root << c.mid << c.leaf;
    EXPECT_EQ(leaf->activeSelf(), c.leaf);
  }
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenButKeepsTheirOwnFlag) {
  Probe* parent = probe("parent");
  Probe* child = probe("child", parent->gameObject());
  takeCalls();
  parent->gameObject()->setActive(false);
  // The notice goes from the parent down to the child.
  EXPECT_EQ(takeCalls(), (Calls{"parent.onDisable", "child.onDisable"}));
  EXPECT_TRUE(child->gameObject()->activeSelf());
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateButIsAwake) {
  Probe* p = probe("p");
  frames(1);
  // Disabling concerns this behaviour alone: the object stays active, which the last check
  // confirms. The calls logged by the switch itself are discarded before the frames are watched.
  p->setEnabled(false);
  takeCalls();
  frames(2);
  EXPECT_TRUE(takeCalls().empty());
  EXPECT_TRUE(p->gameObject()->activeInHierarchy());
}

// The frame loop's view of an object's activity is its own copy: every switch must reach it,
// including one made by an earlier update of the same frame and one of an ancestor.
TEST_F(LifecycleTest, AnUpdateThatSwitchesAnotherObjectTakesEffectThatFrame) {
  struct Switcher : Behaviour {
    GameObject* target = nullptr;
    bool on = false;
    void update() override { target->setActive(on); }
  };
  // The switcher is created before the probe, so its update runs first in each frame; the expected
  // sequences below depend on that.
  auto* switcher = e().createObject("switcher")->addComponent<Switcher>();
  GameObject* holder = e().createObject("holder");
  Probe* p = probe("p", holder);
  switcher->target = holder;
  frames(1);
  // Starts run before updates, so the probe has started by the time the switcher turns its parent
  // off, and only its update is lost.
  EXPECT_EQ(takeCalls(), (Calls{"p.awake", "p.onEnable", "p.start", "p.onDisable"})) << "switched off before its update";
  switcher->on = true;
  frames(1);
  // Switched on again by an earlier update, the probe is updated in the same frame. It has already
  // started, so there is no second start.
  EXPECT_EQ(takeCalls(), (Calls{"p.onEnable", "p.update"}));
  switcher->on = false;
  frames(1);
  EXPECT_EQ(takeCalls(), (Calls{"p.onDisable"}));
  // Without this the switcher would turn the holder off again in the next frame.
  switcher->setEnabled(false);
  holder->setActive(true);
  // Now the probe's own object is switched instead of its parent. Off and on without a frame
  // between must still leave it updating, once per frame.
  p->gameObject()->setActive(false);
  p->gameObject()->setActive(true);
  takeCalls();
  frames(1);
  EXPECT_EQ(takeCalls(), (Calls{"p.update"}));
}

TEST_F(LifecycleTest, DestroyIsAppliedAtTheEndOfTheFrame) {
  Probe* p = probe("p");
  frames(1);
  takeCalls();
  GameObject* o = p->gameObject();
  e().destroy(o);
  EXPECT_EQ(e().findByName("p", true), o);  // still there until the frame ends
  frames(1);
  // The object still gets its last update in the frame that removes it, then it is disabled before
  // it is destroyed.
  EXPECT_EQ(takeCalls(), (Calls{"p.update", "p.onDisable", "p.onDestroy"}));
  EXPECT_EQ(e().findByName("p", true), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
  Probe* parent = probe("parent");
  probe("child", parent->gameObject());
  frames(1);
  takeCalls();
  e().destroy(parent->gameObject());
  // A frame of zero length is enough to apply the destruction.
  e().frame(0);
  Calls c = takeCalls();
  // Only the child's own destruction matters here, so the test searches the log and does not fix
  // the order of the other calls.
  EXPECT_NE(std::find(c.begin(), c.end(), "child.onDestroy"), c.end());
  EXPECT_EQ(e().findByName("child", true), nullptr);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateJoinTheNextFrame) {
  struct Spawner : Behaviour {
    bool spawned = false;
    void update() override {
      // Spawns once only; otherwise the second frame would add another probe and its calls to the
      // log.
      if (spawned) return;
      spawned = true;
      GameObject* o = engine().createObject("late");
      o->addComponent<Probe>("late");
    }
  };
  e().createObject("spawner")->addComponent<Spawner>();
  frames(1);
  // The new probe wakes inside the spawner's update, but its start and first update wait for the
  // next frame.
  EXPECT_EQ(takeCalls(), (Calls{"late.awake", "late.onEnable"}));
  frames(1);
  EXPECT_EQ(takeCalls(), (Calls{"late.start", "late.update"}));
}

TEST_F(LifecycleTest, PauseNoticeReachesBehavioursOfActiveObjects) {
  probe("on");
  Probe* off = probe("off");
  off->gameObject()->setActive(false);
  takeCalls();
  e().sendApplicationPause(true);
  e().sendApplicationPause(false);
  // The object that was switched off hears neither the pause nor the resume.
  EXPECT_EQ(takeCalls(), (Calls{"on.pause", "on.resume"}));
}

TEST_F(LifecycleTest, TagLookupFindsTheFirstActiveInSceneOrder) {
  GameObject* a = e().createObject("a");
  GameObject* b = e().createObject("b");
  a->setTag("Dir");
  b->setTag("Dir");
  EXPECT_EQ(e().findWithTag("Dir"), a);
  a->setActive(false);
  EXPECT_EQ(e().findWithTag("Dir"), b);
  // Giving the last active carrier another tag leaves the inactive a as the only one with the old
  // tag, so that search finds nothing.
  b->setTag("Player");
  EXPECT_EQ(e().findWithTag("Dir"), nullptr);
  EXPECT_EQ(e().findWithTag("Player"), b);
  e().destroy(b);
  e().frame(0);
  EXPECT_EQ(e().findWithTag("Player"), nullptr);
}

TEST_F(LifecycleTest, WorldPlacementComposesThroughParents) {
  GameObject* parent = e().createObject("parent");
  parent->transform().setLocalPosition(Vec3(10, 0, 0));
  parent->transform().setEulerAngles(Vec3(0, 90, 0));
  GameObject* child = e().createObject("child", parent);
  child->transform().setLocalPosition(Vec3(0, 0, 1));
  Vec3 p = child->transform().position();
  // The parent's quarter turn about y takes the child's local (0, 0, 1) to (1, 0, 0); added to the
  // parent's x of 10 this gives 11, with z back at 0.
  EXPECT_NEAR(p.x, 11, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  // setPosition takes a world position, so it has to be turned back into the parent's moved and
  // rotated frame before it is stored. Reading it back checks both directions.
  child->transform().setPosition(Vec3(-102.297f, 6.202013f, 250.932f));
  p = child->transform().position();
  EXPECT_NEAR(p.y, 6.202013, 1e-4);
  EXPECT_NEAR(p.z, 250.932, 1e-3);
  // This is a world angle as well: under a parent turned by 90 degrees the local part comes to
  // 80.229.
  child->transform().setEulerAngles(Vec3(0, 170.229f, 0));
  EXPECT_NEAR(child->transform().eulerAngles().y, 170.229, 1e-3);
}

TEST_F(LifecycleTest, KeepAliveObjectsSurviveSceneLoads) {
  e().scenes().registerScene("One", [](Engine& en, Scene&) {
    en.createObject("inOne")->addComponent<Probe>("inOne");
    return std::string();
  });
  e().scenes().registerScene("Two", [](Engine& en, Scene&) {
    en.createObject("inTwo");
    return std::string();
  });
  ASSERT_EQ(e().scenes().loadNow("One"), "");
  // Created while scene One is active, so it would go with that scene if it were not marked to be
  // kept.
  GameObject* keeper = e().createObject("keeper");
  e().dontDestroyOnLoad(keeper);
  ASSERT_TRUE(e().scenes().loadScene("Two"));
  // The switch is looked for only after a frame has run, unlike with loadNow, whose result is
  // there when it returns.
  frames(1);
  EXPECT_EQ(e().scenes().activeSceneName(), "Two");
  EXPECT_EQ(e().findByName("inOne", true), nullptr);
  EXPECT_EQ(e().findByName("keeper", true), keeper);
  EXPECT_NE(e().findByName("inTwo", true), nullptr);
  // An unregistered name gives false and leaves an error as the last entry in the log.
  EXPECT_FALSE(e().scenes().loadScene("Nowhere"));
  EXPECT_EQ(e().log().captured().back().level, LogLevel::Error);
}

TEST_F(LifecycleTest, AsyncLoadHoldsActivationUntilAllowed) {
  e().scenes().registerScene("Next", [](Engine& en, Scene&) {
    en.createObject("fresh");
    return std::string();
  });
  auto op = e().scenes().loadSceneAsync("Next");
  ASSERT_TRUE(op);
  // Set before the first frame, so the scene has no chance to activate.
  op->allowSceneActivation = false;
  frames(5);
  // Progress waits at 0.9 while activation is held back, however many frames pass.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(e().findByName("fresh", true), nullptr);
  op->allowSceneActivation = true;
  frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(e().findByName("fresh", true), nullptr);
}

TEST_F(LifecycleTest, ResetPointRestoresRegisteredStatics) {
  // The type registry is shared by the whole process, so the type is added once even if the test
  // is run repeatedly.
  static bool registered = false;
  if (!registered) {
    registered = true;
    TypeRegistry::global().add<Flags>("FlagsForResetTest").staticField("Raised", &Flags::Raised).staticField("instance", &Flags::instance);
  }
  Flags::Raised = true;
  Flags::instance = e().createObject("f")->addComponent<Flags>();
  // Clears the pointer as well as the flag; otherwise instance would still name an object of this
  // test's engine after the test is over.
  resetProcessState();
  EXPECT_FALSE(Flags::Raised);
  EXPECT_EQ(Flags::instance, nullptr);
}

}  // namespace
}  // namespace hd::test
