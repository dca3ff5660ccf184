// The 2D physics world: contacts through Box2D delivered to both objects' behaviours, the pose
// kept in step with the transforms, leaving mid-contact, and fixed steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/physics2d/collider_2d.hpp"
#include "engine/physics2d/physics_world_2d.hpp"
#include "engine/physics2d/rigidbody_2d.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

std::vector<std::string>& contacts() {
  static std::vector<std::string> log;
  return log;
}

// Records the 2D hooks of its object as "<object> enter|exit|hit <other object>".
class ContactRecorder : public Behaviour {
 public:
  std::function<void(Collider2D&)> onEnter;  // runs inside onTriggerEnter2D after the record
  void onTriggerEnter2D(Collider2D& other) override {
    record("enter", other);
    if (onEnter) onEnter(other);
  }
  void onTriggerExit2D(Collider2D& other) override { record("exit", other); }
  void onCollisionEnter2D(Collider2D& other) override { record("hit", other); }

 private:
  void record(const char* what, Collider2D& other) {
    contacts().push_back(gameObject()->name() + " " + what + " " + other.gameObject()->name());
  }
};

class Physics2dTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    contacts().clear();
  }
  std::vector<std::string> take() { return std::exchange(contacts(), {}); }
  // A new engine for the next case of a table.
  void fresh() {
    TearDown();
    SetUp();
  }

  GameObject* object(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject* o = e().createObject(name, parent);
    o->transform().setLocalPosition(Vec3(at, 0.0f));
    return o;
  }
  Collider2D* box(GameObject* o, Vec2 size, bool trigger = false) {
    auto* c = o->addComponent<Collider2D>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  Collider2D* circle(GameObject* o, float radius, bool trigger = false) {
    auto* c = o->addComponent<Collider2D>();
    c->shape = ColliderShape2D::Circle;
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  Rigidbody2D* body(GameObject* o, BodyType2D type, float gravityScale = 1.0f) {
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->bodyType = type;
    rb->gravityScale = gravityScale;
    return rb;
  }
  static float zDegrees(GameObject* o) {
    Vec3 axis = o->transform().rotation() * Vec3(1, 0, 0);
    return glm::degrees(std::atan2(axis.y, axis.x));
  }
};

// ---- a disc of pegs turning past a fixed pointer ----

enum class Drive { TransformByCode, AngularVelocity };

struct WheelCase {
  const char* name;
  Drive drive;
  double degreesPerSecond;
  double fixedStep;
};

class WheelTest : public Physics2dTest, public ::testing::WithParamInterface<WheelCase> {};

// Eight pegs at radius 2 (angles 22.5 + 45 i); the pointer sits at the top (90 degrees). Turning
// counter-clockwise, peg 1 passes first, then 0, 7, 6 ... 2.
TEST_P(WheelTest, EachPegPassingThePointerEntersOnceInOrder) {
  const WheelCase& wc = GetParam();
  e().service<hd::PhysicsWorld2D>().fixedStep = wc.fixedStep;
  GameObject* disc = object("Disc", {0, 0});
  Rigidbody2D* rb = body(disc, BodyType2D::Dynamic, 0.0f);  // the turning side must be dynamic
  circle(disc, 1.5f);
  for (int i = 0; i < 8; ++i) {
    float a = glm::radians(22.5f + 45.0f * float(i));
    circle(object("Peg" + std::to_string(i), {2.0f * std::cos(a), 2.0f * std::sin(a)}, disc), 0.1f);
  }
  GameObject* pointer = object("Pointer", {0, 2.0f});
  box(pointer, {0.1f, 0.3f}, true);
  pointer->addComponent<ContactRecorder>();

  const double dt = 1.0 / 60;
  const int frames = int(std::lround(360.0 / wc.degreesPerSecond / dt));  // one full turn
  if (wc.drive == Drive::AngularVelocity) rb->setAngularVelocity(float(wc.degreesPerSecond));
  for (int f = 1; f <= frames; ++f) {
    if (wc.drive == Drive::TransformByCode)
      disc->transform().setLocalEulerAngles(Vec3(0, 0, float(wc.degreesPerSecond * dt * f)));
    e().frame(dt);
  }
  e().frame(dt);  // the last peg's exit

  std::vector<std::string> want;
  for (int i : {1, 0, 7, 6, 5, 4, 3, 2}) {
    want.push_back("Pointer enter Peg" + std::to_string(i));
    want.push_back("Pointer exit Peg" + std::to_string(i));
  }
  EXPECT_EQ(take(), want);
  // A full turn (and, spun by velocity, one frame more) written back to the transform.
  float extra = wc.drive == Drive::AngularVelocity ? float(wc.degreesPerSecond * dt) : 0.0f;
  EXPECT_NEAR(std::remainder(zDegrees(disc) - extra, 360.0f), 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Drives, WheelTest,
    ::testing::Values(WheelCase{"CodeTurnsTheTransform", Drive::TransformByCode, 180, 1.0 / 60},
                      WheelCase{"AngularVelocity", Drive::AngularVelocity, 180, 1.0 / 60},
                      // 15 degrees a frame carries each peg past the pointer between two frames:
                      // the code's turn is swept over the frame's four steps instead of jumped.
                      WheelCase{"FastTurnSweptOverSmallSteps", Drive::TransformByCode, 900, 1.0 / 240},
                      WheelCase{"FastSpinSmallSteps", Drive::AngularVelocity, 900, 1.0 / 240}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- which pairs make contacts ----

struct PairCase {
  const char* name;
  BodyType2D mover;
  bool targetIsTrigger;
  BodyType2D target;
  bool targetHasBody;
  std::vector<std::string> want;
  bool moverIsTrigger = false;
};

class PairTest : public Physics2dTest, public ::testing::WithParamInterface<PairCase> {};

// A ball moves right at 3 units/s through (or into) a box at x = 1.
TEST_P(PairTest, ContactsFollowTheBodyTypesAndTriggerFlags) {
  const PairCase& pc = GetParam();
  e().service<hd::PhysicsWorld2D>().setGravity({0, 0});
  GameObject* ball = object("Ball", {-1, 0});
  circle(ball, 0.25f, pc.moverIsTrigger);
  body(ball, pc.mover, 0.0f)->setVelocity({3, 0});
  ball->addComponent<ContactRecorder>();
  GameObject* wall = object("Wall", {1, 0});
  box(wall, {0.5f, 2.0f}, pc.targetIsTrigger);
  if (pc.targetHasBody) body(wall, pc.target, 0.0f);
  wall->addComponent<ContactRecorder>();
  for (int i = 0; i < 120; ++i) e().frame(1.0 / 60);
  std::vector<std::string> got = take();
  if (!pc.targetIsTrigger && !pc.moverIsTrigger) std::sort(got.begin(), got.end());  // two solids: either side may come first
  EXPECT_EQ(got, pc.want);
}

// The trigger's side is told first.
const std::vector<std::string> kThrough = {"Wall enter Ball", "Ball enter Wall", "Wall exit Ball", "Ball exit Wall"};
const std::vector<std::string> kHit = {"Ball hit Wall", "Wall hit Ball"};

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairTest,
    ::testing::Values(
        PairCase{"DynamicThroughFixedTrigger", BodyType2D::Dynamic, true, BodyType2D::Static, false, kThrough},
        PairCase{"DynamicIntoFixedSolid", BodyType2D::Dynamic, false, BodyType2D::Static, false, kHit},
        PairCase{"DynamicTriggerThroughFixedSolid", BodyType2D::Dynamic, false, BodyType2D::Static, false,
                 {"Ball enter Wall", "Wall enter Ball", "Ball exit Wall", "Wall exit Ball"}, true},
        PairCase{"DynamicThroughStaticBodyTrigger", BodyType2D::Dynamic, true, BodyType2D::Static, true, kThrough},
        // Box2D 2.4 makes no contacts between a kinematic and a static body, trigger or not.
        PairCase{"KinematicThroughFixedTriggerMakesNone", BodyType2D::Kinematic, true, BodyType2D::Static, false, {}},
        PairCase{"KinematicIntoFixedSolidMakesNone", BodyType2D::Kinematic, false, BodyType2D::Static, false, {}},
        PairCase{"KinematicThroughKinematicTriggerMakesNone", BodyType2D::Kinematic, true, BodyType2D::Kinematic, true, {}},
        PairCase{"KinematicThroughDynamicTrigger", BodyType2D::Kinematic, true, BodyType2D::Dynamic, true, kThrough}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Physics2dTest, ASolidStopsADynamicBodyAndTheTransformFollowsIt) {
  GameObject* ball = object("Ball", {0, 3});
  circle(ball, 0.5f);
  body(ball, BodyType2D::Dynamic);
  GameObject* floor = object("Floor", {0, 0});
  box(floor, {10, 1});
  for (int i = 0; i < 180; ++i) e().frame(1.0 / 60);
  // Resting on the floor's top (0.5) with its radius of 0.5, within Box2D's contact skin.
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f);
  EXPECT_NEAR(ball->transform().position().z, 0.0f, 1e-6f);
}

TEST_F(Physics2dTest, AFixedTriggerMovedByCodeOntoARestingBodyEntersIt) {
  GameObject* holder = object("Holder", {0.5f, 0.25f});
  holder->transform().setLocalRotation(quatFromEuler(Vec3(0, 0, 30)));
  holder->transform().setLocalScale(Vec3(1.5f, 1.5f, 1));
  GameObject* ball = object("Ball", {0.3f, 0.2f}, holder);
  const Vec3 placed = ball->transform().localPosition();
  const Quat turned = ball->transform().localRotation();
  circle(ball, 0.25f);
  body(ball, BodyType2D::Dynamic, 0.0f);
  GameObject* zone = object("Zone", {5, 0});
  box(zone, {1, 1}, true);
  zone->addComponent<ContactRecorder>();
  for (int i = 0; i < 40; ++i) e().frame(1.0 / 60);  // past Box2D's time to sleep
  EXPECT_EQ(take(), std::vector<std::string>{});
  zone->transform().setLocalPosition(ball->transform().position());
  e().frame(1.0 / 60);
  e().frame(1.0 / 60);
  EXPECT_EQ(take(), std::vector<std::string>{"Zone enter Ball"});
  EXPECT_EQ(ball->transform().localPosition(), placed) << "a resting body leaves its transform as code set it";
  EXPECT_EQ(ball->transform().localRotation(), turned);
}

TEST_F(Physics2dTest, CollidersOnChildObjectsTurnWithTheirBody) {
  GameObject* arm = object("Arm", {0, 0});
  Rigidbody2D* rb = body(arm, BodyType2D::Dynamic, 0.0f);
  circle(arm, 0.5f);
  box(object("Tip", {3, 0}, arm), {0.2f, 0.2f});
  box(object("Tail", {-3, 0}, arm), {0.2f, 0.2f});  // balances the tip: a body turns about its centre of mass
  GameObject* target = object("Target", {0, 3});
  box(target, {0.2f, 0.2f}, true);
  target->addComponent<ContactRecorder>();
  rb->setAngularVelocity(90);  // a quarter turn a second brings the tip from (3, 0) to (0, 3)
  for (int i = 0; i < 60; ++i) e().frame(1.0 / 60);
  EXPECT_EQ(take(), std::vector<std::string>{"Target enter Tip"});
  EXPECT_NEAR(zDegrees(arm), 90.0f, 1.0f);
}

// Box2D turns a body about its centre of mass; a part turned by code turns about its origin.
TEST_F(Physics2dTest, AnUnbalancedPartTurnedByCodeSweepsAboutItsOrigin) {
  e().service<hd::PhysicsWorld2D>().fixedStep = 1.0 / 240;
  GameObject* arm = object("Arm", {0, 0});
  body(arm, BodyType2D::Dynamic, 0.0f);
  box(object("Tip", {3, 0}, arm), {0.2f, 0.2f});  // all the mass out at the tip
  GameObject* target = object("Target", {3.0f * std::cos(glm::radians(45.0f)), 3.0f * std::sin(glm::radians(45.0f))});
  box(target, {0.2f, 0.2f}, true);
  target->addComponent<ContactRecorder>();
  for (int f = 1; f <= 3; ++f) {  // 30 degrees a frame: the frames stop at 30 and 60, either side of 45
    arm->transform().setLocalEulerAngles(Vec3(0, 0, 30.0f * float(f)));
    e().frame(1.0 / 60);
  }
  EXPECT_EQ(take(), (std::vector<std::string>{"Target enter Tip", "Target exit Tip"}));
  EXPECT_NEAR(zDegrees(arm), 90.0f, 1e-3f);
  EXPECT_NEAR(arm->transform().position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(arm->transform().position().y, 0.0f, 1e-4f);
}

TEST_F(Physics2dTest, MovePositionTravelsThroughWhatLiesBetweenAndKeepsTheBodysVelocity) {
  e().service<hd::PhysicsWorld2D>().fixedStep = 1.0 / 240;
  GameObject* ball = object("Ball", {0, 0});
  circle(ball, 0.1f);
  Rigidbody2D* rb = body(ball, BodyType2D::Dynamic, 0.0f);
  GameObject* gate = object("Gate", {1, 0});
  box(gate, {0.1f, 1}, true);
  gate->addComponent<ContactRecorder>();
  e().frame(1.0 / 60);
  rb->movePosition({2, 0});
  rb->moveRotation(90);
  e().frame(1.0 / 60);  // four steps of half a unit: one of them ends inside the gate
  EXPECT_EQ(take(), (std::vector<std::string>{"Gate enter Ball", "Gate exit Ball"}));
  EXPECT_EQ(rb->position(), Vec2(2, 0));
  EXPECT_NEAR(ball->transform().position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(zDegrees(ball), 90.0f, 1e-3f);
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
}

// ---- leaving mid-contact ----

class LeavingTest : public Physics2dTest {
 protected:
  // A ball held still inside a trigger, both with recorders, touching after one frame.
  void SetUp() override {
    Physics2dTest::SetUp();
    ball = object("Ball", {0, 0});
    ballCollider = circle(ball, 0.25f);
    body(ball, BodyType2D::Dynamic, 0.0f);
    ball->addComponent<ContactRecorder>();
    zone = object("Zone", {0, 0});
    zoneCollider = box(zone, {2, 2}, true);
    zoneRecorder = zone->addComponent<ContactRecorder>();
    e().frame(1.0 / 60);
    EXPECT_EQ(take(), (std::vector<std::string>{"Zone enter Ball", "Ball enter Zone"}));
  }
  GameObject* ball = nullptr;
  GameObject* zone = nullptr;
  Collider2D* ballCollider = nullptr;
  Collider2D* zoneCollider = nullptr;
  ContactRecorder* zoneRecorder = nullptr;
};

TEST_F(LeavingTest, ADestroyedBodyLeavesItsTriggerWithoutBeingToldItself) {
  e().destroy(ball);
  e().frame(1.0 / 60);
  EXPECT_EQ(take(), std::vector<std::string>{"Zone exit Ball"});
  for (int i = 0; i < 5; ++i) e().frame(1.0 / 60);
  EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(LeavingTest, ADestroyedTriggerTellsTheBodyThatStays) {
  e().destroy(zone);
  e().frame(1.0 / 60);
  EXPECT_EQ(take(), std::vector<std::string>{"Ball exit Zone"});
}

TEST_F(LeavingTest, DestroyingBothTellsNeither) {
  GameObject* holder = object("Holder", {0, 0});
  ball->setParent(holder);
  zone->setParent(holder);
  e().frame(1.0 / 60);
  take();
  e().destroy(holder);
  e().frame(1.0 / 60);
  EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(LeavingTest, DeactivatingLeavesAndReactivatingEntersAgain) {
  ball->setActive(false);
  EXPECT_EQ(take(), std::vector<std::string>{"Zone exit Ball"});
  EXPECT_FALSE(e().service<hd::PhysicsWorld2D>().touching(*zoneCollider, *ballCollider));
  e().frame(1.0 / 60);
  EXPECT_EQ(take(), std::vector<std::string>{});
  ball->setActive(true);
  e().frame(1.0 / 60);
  EXPECT_EQ(take(), (std::vector<std::string>{"Zone enter Ball", "Ball enter Zone"}));
  EXPECT_TRUE(e().service<hd::PhysicsWorld2D>().touching(*zoneCollider, *ballCollider));
}

TEST_F(LeavingTest, ABodyTakenOutOfTheWorldTellsBothSides) {
  ball->getComponent<Rigidbody2D>()->simulated = false;
  e().frame(1.0 / 60);
  EXPECT_EQ(take(), (std::vector<std::string>{"Zone exit Ball", "Ball exit Zone"}));
  EXPECT_FALSE(ballCollider->inWorld());
}

TEST_F(LeavingTest, AHandlerThatDeactivatesTheOtherSideKeepsItFromBeingTold) {
  ball->setActive(false);
  take();
  zoneRecorder->onEnter = [](Collider2D& other) { other.gameObject()->setActive(false); };
  ball->setActive(true);
  e().frame(1.0 / 60);
  EXPECT_EQ(take(), (std::vector<std::string>{"Zone enter Ball", "Zone exit Ball"}));
  e().frame(1.0 / 60);
  EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(LeavingTest, AHandlerThatDestroysItsOwnObjectHearsNoExit) {
  ball->setActive(false);
  take();
  zoneRecorder->onEnter = [this](Collider2D&) { e().destroy(zone); };
  ball->setActive(true);
  e().frame(1.0 / 60);
  // The zone lives to the end of the frame, so the ball hears both its arrival and its end.
  EXPECT_EQ(take(), (std::vector<std::string>{"Zone enter Ball", "Ball enter Zone", "Ball exit Zone"}));
  e().frame(1.0 / 60);
  EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(LeavingTest, DisablingTheColliderTellsOnlyThePartner) {
  ballCollider->setEnabled(false);
  EXPECT_EQ(take(), std::vector<std::string>{"Zone exit Ball"});
  EXPECT_FALSE(ballCollider->inWorld());
}

TEST_F(Physics2dTest, ABodyDestroyedByAHandlerStartsNoContactsInTheFramesLaterSteps) {
  e().service<hd::PhysicsWorld2D>().fixedStep = 1.0 / 240;
  e().service<hd::PhysicsWorld2D>().setGravity({0, 0});
  GameObject* ball = object("Ball", {0, 0});
  circle(ball, 0.1f);
  body(ball, BodyType2D::Dynamic, 0.0f)->setVelocity({24, 0});  // 0.1 a step
  ball->addComponent<ContactRecorder>();
  GameObject* first = object("First", {0, 0});
  box(first, {0.1f, 1}, true);
  first->addComponent<ContactRecorder>()->onEnter = [&](Collider2D& other) { e().destroy(other.gameObject()); };
  GameObject* second = object("Second", {0.35f, 0});  // reached at the frame's second step
  box(second, {0.1f, 1}, true);
  second->addComponent<ContactRecorder>();
  e().frame(1.0 / 60);
  EXPECT_EQ(take(), (std::vector<std::string>{"First enter Ball", "First exit Ball"}));
}

// ---- fixed steps and determinism ----

TEST_F(Physics2dTest, TimeGoesInFixedStepsOfScaledTime) {
  struct Case {
    double dt;
    double timeScale;
    int frames;
    std::uint64_t steps;
  };
  const Case cases[] = {
      {1.0 / 60, 1, 60, 60}, {1.0 / 30, 1, 30, 60}, {1.0 / 120, 1, 120, 60},
      {1.0 / 60, 0, 60, 0},  {1.0 / 60, 0.5, 60, 30}, {1.0, 1, 1, 8},  // a long frame drops what is past 8 steps
  };
  for (const Case& c : cases) {
    fresh();
    e().time().timeScale = c.timeScale;
    for (int i = 0; i < c.frames; ++i) e().frame(c.dt);
    EXPECT_EQ(e().service<hd::PhysicsWorld2D>().stepCount(), c.steps) << "dt " << c.dt << " scale " << c.timeScale;
  }
}

TEST_F(Physics2dTest, TheSameInputsGiveTheSameResults) {
  auto run = [this] {
    fresh();
    GameObject* floor = object("Floor", {0, 0});
    box(floor, {10, 1});
    floor->addComponent<ContactRecorder>();
    std::vector<GameObject*> balls;
    for (int i = 0; i < 6; ++i) {
      GameObject* b = object("Ball" + std::to_string(i), {0.3f * float(i) - 0.7f, 2.0f + 0.7f * float(i)});
      circle(b, 0.3f)->bounciness = 0.5f;
      body(b, BodyType2D::Dynamic);
      balls.push_back(b);
    }
    for (int i = 0; i < 240; ++i) e().frame(1.0 / 60);
    std::vector<Vec3> at;
    for (GameObject* b : balls) at.push_back(b->transform().position());
    return std::make_pair(at, take());
  };
  auto first = run();
  auto second = run();
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  EXPECT_FALSE(first.second.empty());
}

// ---- shapes ----

TEST_F(Physics2dTest, APolygonIsPlacedAndScaledByItsObject) {
  GameObject* ball = object("Ball", {0, 0});
  circle(ball, 0.1f);
  body(ball, BodyType2D::Dynamic, 0.0f)->setVelocity({2, 0});
  ball->addComponent<ContactRecorder>();
  // A triangle trigger whose left corner is at x = 1.4 once scaled by 2 from its object at x = 1.
  GameObject* tri = object("Tri", {1, 0});
  tri->transform().setLocalScale(Vec3(2, 2, 1));
  auto* c = tri->addComponent<Collider2D>();
  c->shape = ColliderShape2D::Polygon;
  c->points = {{0.2f, -0.5f}, {0.7f, 0.0f}, {0.2f, 0.5f}};
  c->isTrigger = true;
  for (int i = 0; i < 33; ++i) e().frame(1.0 / 60);  // the ball's right edge reaches x = 1.2
  EXPECT_EQ(take(), std::vector<std::string>{});
  for (int i = 0; i < 12; ++i) e().frame(1.0 / 60);  // ... and x = 1.6
  EXPECT_EQ(take(), std::vector<std::string>{"Ball enter Tri"});
}

TEST_F(Physics2dTest, UnusableShapesStayOutOfTheWorldWithAnError) {
  struct Case {
    ColliderShape2D shape;
    Vec2 size;
    float radius;
    std::vector<Vec2> points;
  };
  const Case cases[] = {
      {ColliderShape2D::Box, {0, 1}, 0.5f, {}},
      {ColliderShape2D::Circle, {1, 1}, 0.0f, {}},
      {ColliderShape2D::Polygon, {1, 1}, 0.5f, {{0, 0}, {1, 0}}},
      {ColliderShape2D::Polygon, {1, 1}, 0.5f, {{0, 0}, {1, 0}, {2, 0}}},
  };
  for (const Case& c : cases) {
    fresh();
    auto* col = e().createObject("Bad")->addComponent<Collider2D>();
    col->shape = c.shape;
    col->size = c.size;
    col->radius = c.radius;
    col->points = c.points;
    e().frame(1.0 / 60);
    e().frame(1.0 / 60);
    EXPECT_FALSE(col->inWorld());
    EXPECT_EQ(errors().size(), 1u) << "logged once, not every frame";
    col->shape = ColliderShape2D::Circle;
    col->radius = 0.5f;
    e().frame(1.0 / 60);
    EXPECT_TRUE(col->inWorld()) << "a fixed shape joins";
  }
}

TEST_F(Physics2dTest, ContentSetsTheFieldsAndRefusesUnknownEnumValues) {
  auto* col = e().createObject("C")->addComponent<Collider2D>();
  auto* rb = col->gameObject()->addComponent<Rigidbody2D>();
  EXPECT_EQ(set(*col, "shape", Value(2)), "");
  EXPECT_EQ(col->shape, ColliderShape2D::Polygon);
  EXPECT_NE(set(*col, "shape", Value(3)), "");
  EXPECT_EQ(set(*col, "points", Value(ValueList{Value(ValueList{Value(0.0), Value(1.0)})})), "");
  EXPECT_EQ(col->points, std::vector<Vec2>{Vec2(0, 1)});
  EXPECT_EQ(set(*col, "offset", Value(ValueList{Value(0.5), Value(1.0)})), "");
  EXPECT_EQ(set(*col, "isTrigger", Value(true)), "");
  EXPECT_EQ(set(*rb, "bodyType", Value(1)), "");
  EXPECT_EQ(rb->bodyType, BodyType2D::Kinematic);
  EXPECT_NE(set(*rb, "bodyType", Value(-1)), "");
  EXPECT_EQ(get(*rb, "gravityScale").number(), 1.0);
  EXPECT_EQ(set(*rb, "simulated", Value(false)), "");
}

}  // namespace
}  // namespace hd::test
