/*
 * Checks the animator as a state machine set up from text and stepped frame by frame. States read
 * "name" or "name:seconds", transitions "from:conditions->to" and parameters "name=value". A state
 * with a length completes once and reports it through onStateComplete and the stateComplete event;
 * one without a length loops. Frame time, multiplied by the time scale and the animator's speed,
 * moves a state forward, and poseLayers() gives the clips, times and weights that follow from it.
 */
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
    // Adding the component to an inactive object holds back its waking until setActive(true), so
    // the lists and the callback are in place when the first state is entered.
    o->setActive(false);
    auto* a = o->addComponent<Animator>();
    a->states = std::move(states);
    a->transitions = std::move(transitions);
    a->parameters = std::move(parameters);
    // Every animator made here appends to the same completed list, so a test that makes several
    // has to clear it between them.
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
  // The frame that entered Baking added no time to it, so after 269 more it is still one short of
  // the 270 it needs.
  frames(269);
  EXPECT_EQ(a->state(), "Baking");
  EXPECT_TRUE(completed.empty());
  frames(1);  // 270 frames of 1/60 s: 4.5 s
  EXPECT_EQ(completed, std::vector<std::string>{"Baking"});
  EXPECT_EQ(a->state(), "Done") << "a transition without a condition leaves on completion";
  a->setBool("reset", true);
  frames(1);
  EXPECT_EQ(a->state(), "Idle");
  // bake is still true and would satisfy Idle's own transition to Baking, so it is reset to leave
  // only the Any transition in play.
  a->setBool("bake", false);
  frames(5);
  EXPECT_EQ(a->state(), "Idle") << "Any does not restart the state it leads to";
}

TEST_F(AnimatorTest, CompletesOnceThenRestsOnTheLastFrame) {
  Animator* a = make({"Open:1"});
  // make() has already set onStateComplete, so with this listener each completion adds two
  // entries, the callback's first. Two completions therefore make the four counted at the end.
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
  // The frames needed are 60 / (timeScale * speed): 0.25 * 1 takes 240, and 0.5 * 2 takes 60
  // again.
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
    // The next case reuses completed, so this animator is destroyed and a frame is run before that
    // case starts.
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
  // Neither of the two 600-frame stretches added any time, so 30 frames bring the one-second state
  // to exactly half.
  frames(30);
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4);
}

TEST_F(AnimatorTest, LoopingStatesNeverComplete) {
  Animator* a = make({"Idle", "Walk:2"}, {"Any:walk=true->Walk"});
  frames(600);
  EXPECT_TRUE(completed.empty());
  a->setBool("walk", true);
  // One frame enters Walk and 60 more add 1 s of its 2 s. If Any restarted the state while walk
  // stayed true, the time would never get past the start.
  frames(61);
  EXPECT_EQ(a->state(), "Walk");
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4) << "the walk kept its time while walk stayed true";
}

TEST_F(AnimatorTest, ParametersComeFromContentTransitionsAndCode) {
  // open and hungry come from the parameter list, while sit is known only from the transition's
  // condition and starts false. Sit is missing from the states list, yet the transition can still
  // lead to it.
  Animator* a = make({"Idle"}, {"Idle:sit=true,hungry=false->Sit"}, {"open=true", "hungry=false"});
  EXPECT_TRUE(a->hasParameter("open"));
  EXPECT_TRUE(a->getBool("open"));
  EXPECT_TRUE(a->hasParameter("sit"));
  EXPECT_FALSE(a->getBool("sit"));
  EXPECT_FALSE(a->hasParameter("dance"));
  EXPECT_FALSE(a->getBool("dance"));
  // Setting an unknown parameter creates it; until then it reads as false.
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
  // An explicit default state wins over the first one in the list.
  ASSERT_EQ(set(*a, "defaultState", "Opening"), "");
  ASSERT_EQ(set(*a, "avatar", "door_model"), "");
  o->setActive(true);
  EXPECT_EQ(get(*a, "state").text(), "Opening");
  // Writing the state enters it at once, with no frame in between.
  ASSERT_EQ(set(*a, "state", "Closed"), "");
  EXPECT_EQ(a->state(), "Closed");
  call(*a, "setBool", {"locked", true});
  EXPECT_TRUE(a->getBool("locked"));
  EXPECT_EQ(a->avatar, "door_model");
}

TEST_F(AnimatorTest, MalformedContentIsReportedAndTheRestWorks) {
  Animator* a = make({"Idle", "Bad:soon", ":3", "Run:0.5"},
                     {"Idle:go=maybe->Run", "Idle->", "Any->Run", "Idle:go->Run"}, {"go=yes", "fast"});
  // The six are the states "Bad:soon" and ":3", the transitions "Idle:go=maybe->Run", "Idle->" and
  // "Any->Run", and the parameter "go=yes". "Idle:go->Run" is valid, a bare name meaning true, and
  // so is "fast", which starts false.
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
  // Waking starts the state again from 0, so the 30 frames played before hiding are lost and a
  // full 60 are needed to complete it.
  EXPECT_NEAR(a->normalizedTime(), 0.0f, 1e-4);
  frames(60);
  EXPECT_EQ(completed, std::vector<std::string>{"Spin"});
}

// What the renderer is handed: clip, time and weight per layer.
using Layers = std::vector<Animator::PoseLayer>;

// Sums over the layers because one clip may appear in several; a clip that is not there weighs 0.
float weightOf(const Layers& layers, const std::string& clip) {
  float w = 0;
  for (const auto& l : layers) w += l.clip == clip ? l.weight : 0.0f;
  return w;
}

float totalWeight(const Layers& layers) {
  float w = 0;
  for (const auto& l : layers) w += l.weight;
  return w;
}

TEST_F(AnimatorTest, ANewStateFadesInOverTheLastOnScaledTime) {
  Animator* a = make({"Idle", "Baking:1"}, {"Idle:bake=true->Baking"});
  a->crossFade = 0.2f;
  frames(3);
  // Three frames of 1/60 s make 0.05 s. The first state has nothing to fade from, so it has full
  // weight at once despite crossFade.
  EXPECT_EQ(a->poseLayers(), (Layers{{"Idle", 0.05, 1.0f, true}}));
  a->setBool("bake", true);
  frames(1);  // Baking starts; the fade has not begun
  EXPECT_FLOAT_EQ(weightOf(a->poseLayers(), "Baking"), 0.0f);
  EXPECT_FLOAT_EQ(weightOf(a->poseLayers(), "Idle"), 1.0f);
  frames(6);  // 0.1 s of 0.2
  EXPECT_NEAR(weightOf(a->poseLayers(), "Baking"), 0.5f, 1e-4f);
  EXPECT_NEAR(totalWeight(a->poseLayers()), 1.0f, 1e-5f);
  e().time().timeScale = 0;
  frames(30);
  EXPECT_NEAR(weightOf(a->poseLayers(), "Baking"), 0.5f, 1e-4f) << "a paused game holds the fade";
  e().time().timeScale = 1;
  // The remaining 0.1 s ends the fade, and the outgoing Idle layer is dropped instead of staying
  // at weight 0.
  frames(6);
  EXPECT_EQ(a->poseLayers().size(), 1u);
  EXPECT_EQ(a->poseLayers()[0].clip, "Baking");
  // Baking has a length, so its layer is marked as not looping.
  EXPECT_FALSE(a->poseLayers()[0].loops);
}

TEST_F(AnimatorTest, NoFadeWhenCrossFadeIsZeroAndNoneAfterShownAgain) {
  Animator* a = make({"Idle", "Wave"});
  a->crossFade = 0;
  frames(2);
  // play() changes the layers at once, without waiting for an update.
  a->play("Wave");
  EXPECT_EQ(a->poseLayers(), (Layers{{"Wave", 0.0, 1.0f, true}}));
  a->crossFade = 0.5f;
  a->play("Idle");
  EXPECT_EQ(a->poseLayers(), (Layers{{"Wave", 0.0, 1.0f, true}})) << "Idle starts at weight 0";
  frames(1);
  EXPECT_EQ(a->poseLayers().size(), 2u);
  // Hiding and showing halfway through the fade discards it: the current state is left alone at
  // full weight and time 0.
  a->gameObject()->setActive(false);
  a->gameObject()->setActive(true);
  EXPECT_EQ(a->poseLayers(), (Layers{{"Idle", 0.0, 1.0f, true}}));
}

TEST_F(AnimatorTest, AOneShotFadingOutRestsOnItsLastFrame) {
  Animator* a = make({"Idle", "Wave:0.05"}, {"Wave->Idle"});
  a->crossFade = 0.5f;
  a->play("Wave");
  frames(4);  // Wave completes after 3 frames and Idle fades in over it
  ASSERT_EQ(a->state(), "Idle");
  // The fade lasts 0.5 s, or 30 frames, so both layers are still present after these 10.
  frames(10);
  const Layers layers = a->poseLayers();
  ASSERT_EQ(layers.size(), 2u);
  // The incoming state comes first and the one fading out second.
  EXPECT_EQ(layers[1].clip, "Wave");
  // The outgoing time stays at the state's length, 0.05 s, and does not run on during the fade.
  EXPECT_DOUBLE_EQ(layers[1].time, 0.05);
}

TEST_F(AnimatorTest, TheWalkClipBlendsInBySpeedInTheDefaultStateOnly) {
  struct Case {
    float speed;
    float walkWeight;
  };
  const Case cases[] = {{0.0f, 0.0f}, {-1.0f, 0.0f}, {0.75f, 0.5f}, {1.5f, 1.0f}, {3.0f, 1.0f}};
  for (const Case& c : cases) {
    // Each case gets a new engine. Tearing down before setting up keeps the calls paired with the
    // SetUp and TearDown that googletest runs around the test.
    TearDown();
    SetUp();
    Animator* a = make({"HumanoidIdle", "Bursh"});
    a->walkClip = "Walk";
    a->walkSpeed = 1.5f;
    a->setFloat("Speed", c.speed);
    frames(1);
    const Layers layers = a->poseLayers();
    // The weight is speed / walkSpeed held between 0 and 1: 0.75 / 1.5 gives 0.5, 3 / 1.5 is cut
    // to 1 and -1 counts as 0.
    EXPECT_NEAR(weightOf(layers, "Walk"), c.walkWeight, 1e-5f) << c.speed;
    EXPECT_NEAR(weightOf(layers, "HumanoidIdle"), 1 - c.walkWeight, 1e-5f) << c.speed;
    // A clip with no weight gets no layer, so there are two only while the blend is strictly
    // between the clips.
    EXPECT_EQ(layers.size(), c.walkWeight > 0 && c.walkWeight < 1 ? 2u : 1u) << c.speed;
  }
  Animator* a = make({"HumanoidIdle", "Bursh"});
  a->walkClip = "Walk";
  a->crossFade = 0;
  // The weight stops at 1 but the clip's pace does not: 3 / 1.5 = 2, so 60 frames move the walk on
  // by 2 s.
  a->setFloat("Speed", 3.0f);
  frames(60);  // a second at twice the walk's own pace
  EXPECT_NEAR(a->poseLayers()[0].time, 2.0, 1e-6);
  a->play("Bursh");
  EXPECT_EQ(a->poseLayers(), (Layers{{"Bursh", 0.0, 1.0f, true}})) << "brushing teeth, no walking";
}

}  // namespace
}  // namespace hd::test
