#include "engine/media/animator.hpp"

#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

class AnimatorTest : public ComponentTest {
 protected:
  // Content binds the lists before the object wakes, as a scene load does.
  Animator* make(std::vector<std::string> states, std::vector<std::string> transitions = {},
                 std::vector<std::string> parameters = {}) {
    GameObject* o = e().createObject("Oven");
    o->setActive(false);
    auto* a = o->addComponent<Animator>();
    a->states = std::move(states);
    a->transitions = std::move(transitions);
    a->parameters = std::move(parameters);
    a->onStateComplete = [this](const std::string& s) { completed.push_back(s); };
    o->setActive(true);
    return a;
  }
  std::vector<std::string> completed;
};

TEST_F(AnimatorTest, BoolsDriveTransitionsOnTheNextUpdate) {
  Animator* a = make({"Idle", "Baking:4.5", "Done"},
                     {"Idle:bake=true->Baking", "Baking->Done", "Any:reset=true->Idle"}, {"bake=false"});
  EXPECT_EQ(a->state(), "Idle") << "the first state is the default";
  frames(3);
  EXPECT_EQ(a->state(), "Idle");
  a->setBool("bake", true);
  EXPECT_EQ(a->state(), "Idle");
  frames(1);
  EXPECT_EQ(a->state(), "Baking");
  frames(269);
  EXPECT_EQ(a->state(), "Baking");
  EXPECT_TRUE(completed.empty());
  frames(1);  // 270 frames of 1/60 s: 4.5 s
  EXPECT_EQ(completed, std::vector<std::string>{"Baking"});
  EXPECT_EQ(a->state(), "Done") << "a transition without a condition leaves on completion";
  a->setBool("reset", true);
  frames(1);
  EXPECT_EQ(a->state(), "Idle");
  a->setBool("bake", false);
  frames(5);
  EXPECT_EQ(a->state(), "Idle") << "Any does not restart the state it leads to";
}

TEST_F(AnimatorTest, CompletesOnceThenRestsOnTheLastFrame) {
  Animator* a = make({"Open:1"});
  a->stateComplete.addListener([this](const Value& v) { completed.push_back("event:" + v.text()); });
  frames(59);
  EXPECT_LT(a->normalizedTime(), 1.0f);
  frames(1);
  frames(300);
  EXPECT_EQ(completed, (std::vector<std::string>{"Open", "event:Open"}));
  EXPECT_EQ(a->state(), "Open");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 1.0f);
  a->play("Open");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f) << "playing again starts over";
  frames(60);
  EXPECT_EQ(completed.size(), 4u);
}

TEST_F(AnimatorTest, StateTimeIsScaledTimesSpeed) {
  struct Case {
    double timeScale;
    float speed;
    int framesToComplete;
  };
  const Case cases[] = {{1, 1, 60}, {2, 1, 30}, {1, 0.5f, 120}, {0.5, 2, 60}, {0.25, 1, 240}};
  for (const Case& c : cases) {
    completed.clear();
    Animator* a = make({"Spin:1"});
    a->speed = c.speed;
    e().time().timeScale = c.timeScale;
    frames(c.framesToComplete - 1);
    EXPECT_TRUE(completed.empty()) << c.timeScale << " x " << c.speed;
    frames(1);
    EXPECT_EQ(completed.size(), 1u) << c.timeScale << " x " << c.speed;
    e().destroy(a->gameObject());
    frames(1);
  }
}

TEST_F(AnimatorTest, TimeScaleZeroOrStillSpeedHoldsTheState) {
  Animator* a = make({"Spin:1"});
  e().time().timeScale = 0;
  frames(600);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
  e().time().timeScale = 1;
  a->speed = 0;
  frames(600);
  EXPECT_TRUE(completed.empty());
  a->speed = 1;
  frames(30);
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4);
}

TEST_F(AnimatorTest, LoopingStatesNeverComplete) {
  Animator* a = make({"Idle", "Walk:2"}, {"Any:walk=true->Walk"});
  frames(600);
  EXPECT_TRUE(completed.empty());
  a->setBool("walk", true);
  frames(61);
  EXPECT_EQ(a->state(), "Walk");
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4) << "the walk kept its time while walk stayed true";
}

TEST_F(AnimatorTest, ParametersComeFromContentTransitionsAndCode) {
  Animator* a = make({"Idle"}, {"Idle:sit=true,hungry=false->Sit"}, {"open=true", "hungry=false"});
  EXPECT_TRUE(a->hasParameter("open"));
  EXPECT_TRUE(a->getBool("open"));
  EXPECT_TRUE(a->hasParameter("sit"));
  EXPECT_FALSE(a->getBool("sit"));
  EXPECT_FALSE(a->hasParameter("dance"));
  EXPECT_FALSE(a->getBool("dance"));
  a->setBool("dance", true);
  EXPECT_TRUE(a->hasParameter("dance"));
  EXPECT_TRUE(a->getBool("dance"));

  a->setBool("sit", true);
  a->setBool("hungry", true);
  frames(2);
  EXPECT_EQ(a->state(), "Idle") << "every condition must hold";
  a->setBool("hungry", false);
  frames(1);
  EXPECT_EQ(a->state(), "Sit");
}

TEST_F(AnimatorTest, DefaultStateAndScriptAccess) {
  GameObject* o = e().createObject("Door");
  o->setActive(false);
  auto* a = o->addComponent<Animator>();
  ASSERT_EQ(set(*a, "states", Value(ValueList{"Closed", "Opening:0.5"})), "");
  ASSERT_EQ(set(*a, "defaultState", "Opening"), "");
  ASSERT_EQ(set(*a, "avatar", "door_model"), "");
  o->setActive(true);
  EXPECT_EQ(get(*a, "state").text(), "Opening");
  ASSERT_EQ(set(*a, "state", "Closed"), "");
  EXPECT_EQ(a->state(), "Closed");
  call(*a, "setBool", {"locked", true});
  EXPECT_TRUE(a->getBool("locked"));
  EXPECT_EQ(a->avatar, "door_model");
}

TEST_F(AnimatorTest, MalformedContentIsReportedAndTheRestWorks) {
  Animator* a = make({"Idle", "Bad:soon", ":3", "Run:0.5"},
                     {"Idle:go=maybe->Run", "Idle->", "Any->Run", "Idle:go->Run"}, {"go=yes", "fast"});
  EXPECT_EQ(errors().size(), 6u);
  EXPECT_TRUE(a->hasParameter("fast"));
  EXPECT_FALSE(a->getBool("fast"));
  a->setBool("go", true);
  frames(1);
  EXPECT_EQ(a->state(), "Run");
  frames(30);
  EXPECT_EQ(completed, std::vector<std::string>{"Run"});
}

TEST_F(AnimatorTest, AnInactiveAnimatorStandsStillAndStartsOverWhenShownAgain) {
  Animator* a = make({"Spin:1"});
  frames(30);
  a->gameObject()->setActive(false);
  frames(120);
  EXPECT_TRUE(completed.empty());
  a->gameObject()->setActive(true);
  EXPECT_NEAR(a->normalizedTime(), 0.0f, 1e-4);
  frames(60);
  EXPECT_EQ(completed, std::vector<std::string>{"Spin"});
}

}  // namespace
}  // namespace hd::test
