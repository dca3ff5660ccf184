// The scenario commands `contact A B` / `part A B` on 2D colliders, and 2D contacts made by the
// world while a script runs frames.
#include <gtest/gtest.h>

#include "engine/physics2d/collider_2d.hpp"
#include "engine/physics2d/rigidbody_2d.hpp"
#include "tests/engine/scenario/scenario_fixture.hpp"

namespace hd::test {
namespace {

// Counts the 2D trigger hooks of its object.
class Flag2D : public Behaviour {
 public:
  int Entries = 0;
  int Exits = 0;
  std::string Last;
  void onTriggerEnter2D(Collider2D& other) override {
    ++Entries;
    Last = other.gameObject()->name();
  }
  void onTriggerExit2D(Collider2D&) override { ++Exits; }
};

// Field: Goal (2D trigger, Flag2D)   Ball (2D circle, dynamic, Flag2D) above it
//        Off (2D trigger, disabled)
ScenarioSetup fieldSetup() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    registerScenarioTestTypes();
    TypeRegistry::global().add<Flag2D>("Flag2D").base<Component>()
        .field("Entries", &Flag2D::Entries).field("Exits", &Flag2D::Exits).field("Last", &Flag2D::Last);
  }
  ScenarioSetup setup = labSetup();
  setup.prepareEngine = [](Engine& e) {
    labSetup().prepareEngine(e);
    e.scenes().registerScene("Field", [](Engine& en, Scene&) {
      GameObject* goal = en.createObject("Goal");
      goal->addComponent<Collider2D>()->isTrigger = true;
      goal->addComponent<Flag2D>();
      GameObject* ball = en.createObject("Ball");
      ball->transform().setLocalPosition(Vec3(0, 3, 0));
      ball->addComponent<Collider2D>()->shape = ColliderShape2D::Circle;
      ball->addComponent<Rigidbody2D>();
      ball->addComponent<Flag2D>();
      GameObject* off = en.createObject("Off");
      auto* c = off->addComponent<Collider2D>();
      c->isTrigger = true;
      c->setEnabled(false);
      return std::string();
    });
  };
  setup.bootScene = "Field";
  return setup;
}

class ScenarioContact2dTest : public ScenarioTest {
 protected:
  Failures runField(const std::string& script) { return run(script, fieldSetup()); }
};

TEST_F(ScenarioContact2dTest, ContactAndPartTellBothSidesOfA2dPair) {
  EXPECT_EQ(runField("boot\ncontact @Goal @Ball\nexpect @Goal:Flag2D.Entries 1\nexpect @Ball:Flag2D.Entries 1\n"
                     "expect @Ball:Flag2D.Last \"Goal\"\npart @Goal @Ball\nexpect @Goal:Flag2D.Exits 1\n"
                     "expect @Ball:Flag2D.Exits 1\n"),
            Failures{});
}

TEST_F(ScenarioContact2dTest, TheWorldsOwnContactsReachTheScriptAsFramesRun) {
  // The ball falls 3 units onto the goal's trigger in well under a second, and through it.
  EXPECT_EQ(runField("boot\nframes 1\nexpect @Goal:Flag2D.Entries 0\nseconds 1\nexpect @Goal:Flag2D.Entries 1\n"
                     "expect @Goal:Flag2D.Last \"Ball\"\nexpect @Ball:Flag2D.Entries 1\nseconds 1\n"
                     "expect @Goal:Flag2D.Exits 1\n"),
            Failures{});
}

TEST_F(ScenarioContact2dTest, A2dPairNeedsAnActiveEnabledTriggerOnTheFirstSide) {
  struct Case {
    const char* script;
    const char* failure;
  };
  const Case cases[] = {
      {"boot\ncontact @Ball @Goal\n", "2: contact: @Ball has no 2D trigger collider"},
      {"boot\ncontact @Off @Ball\n", "2: contact: @Off has no enabled 2D trigger collider"},
      {"boot\nset @Goal.active false\npart @Goal @Ball\n", "3: part: @Goal is not active in the hierarchy"},
      {"boot\nset @Ball.active false\ncontact @Goal @Ball\n", "3: contact: @Ball is not active in the hierarchy"},
  };
  for (const Case& c : cases) EXPECT_EQ(runField(c.script), Failures{c.failure}) << c.script;
}

}  // namespace
}  // namespace hd::test
