/*
 * Plays one level by looking at the scene anew each frame and doing the one thing it calls for.
 * frame() goes through the panels and buttons in a fixed order and hands over to move() when none
 * of them wants attention. move() picks a goal, has plan() lay a route to it, and writes the
 * walking stick or the driving controls into the engine's input state. Several clocks watch for a
 * lack of progress and lead to a new plan or to fail(), whose result sticks. The results build up
 * in result_ along the way.
 */
#include "bot/level_driver.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input_state.hpp"
#include "engine/media/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/ui/button.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "frontend/LoadingManager.hpp"
#include "frontend/SettingsKeys.hpp"
#include "bot/finger.hpp"
#include "bot/live_scene.hpp"
#include "bot/navigator.hpp"
#include "gameplay/Game_Play.hpp"
#include "gameplay/Level_Manager.hpp"
#include "gameplay/PlayerHandler.hpp"
#include "gameplay/TimeController.hpp"
#include "world/Dance.hpp"

namespace game {

using hd::GameObject;
using hd::Vec3;

namespace {

constexpr double kLevelTimeLimit = 900;    // game seconds: far past any countdown
constexpr double kStall = 120;             // seconds with nothing to do and nothing happening
constexpr double kWalkStuck = 4, kDriveStuck = 6;  // seconds without getting closer
constexpr int kMostStuckReplans = 4;
constexpr double kNoReaction = 2.5;        // seconds standing in a marker before stepping out and in
constexpr int kMostNudges = 2;
constexpr double kTalkInterval = 0.5;      // seconds to read a line of a conversation
constexpr float kArrowMatch = 12.0f;       // metres between the arrow's destination and its marker
constexpr double kStandsStill = 0.5;       // seconds pushing the stick without moving before a sidestep
constexpr double kSidestepFor = 0.3;

bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }

bool kinematic(const GameObject* o) {
  const auto* rb = o ? o->getComponent<hd::Rigidbody>() : nullptr;
  return rb && rb->isKinematic;
}

}  // namespace

LevelDriver::LevelDriver(const NavGraph& graph, Finger& finger, const LiveScene& live)
    : graph_(graph),
      finger_(finger),
      live_(live),
      goals_(graph.guideNames),
      walk_(graph.walker.arrive),
      car_(graph.car),
      tally_(result_, graph.walker.radius) {}

LevelDriver::~LevelDriver() = default;

// Null while the level index does not point into the list, negative values included.
GameObject* LevelDriver::levelRoot() const {
  const Level_Manager* lm = live_.levelManager();
  if (!lm || lm->a < 0 || std::size_t(lm->a) >= lm->Levels.size()) return nullptr;
  return lm->Levels[std::size_t(lm->a)];
}

void LevelDriver::begin(double now) {
  started_ = true;
  startTime_ = lastEvent_ = now;
  startFrame_ = hd::engine().time().frameCount;
  // move() waits until the step count has passed this one, so it plans no route before physics has
  // stepped in this level.
  startSteps_ = hd::engine().service<hd::PhysicsWorld>().stepCount();
  result_.level = live_.levelManager()->a;
  timer_ = live_.timer();
  // lowestLeft starts at the full allowance because later frames only lower it with min(); without
  // a timer both are 0.
  result_.allowed = result_.lowestLeft = timer_ ? timer_->timeToCompleteLevel : 0.0f;
  navigator_ = std::make_unique<Navigator>(graph_, hd::engine().service<hd::PhysicsWorld>());
}

// Stops the input and lets go of any button first, so nothing stays pressed after the run gives
// up. failed_ makes each later frame() answer Failed at once, keeping the first failure text.
LevelDriver::State LevelDriver::fail(const std::string& problem) {
  idle();
  finger_.release();
  failed_ = true;
  failure_ = fmt::format("{}: {}", where(), problem);
  return State::Failed;
}

// The brake is set too, so a car does not roll on while the bot deals with a panel.
void LevelDriver::idle() {
  hd::InputState& in = hd::engine().input();
  in.walk = hd::Vec2(0.0f);
  in.throttle = 0;
  in.steer = 0;
  in.brake = true;
}

std::string LevelDriver::describeGoal() const {
  if (goal_.kind == GoalKind::Marker) return fmt::format("{} \"{}\"", goal_.name, goal_.tag);
  if (goal_.kind == GoalKind::Trash)
    return fmt::format("vacuuming, {} piece(s) of trash left", TaskGoals::trash().size());
  return "waiting for the next task";
}

std::string LevelDriver::where() const {
  const char* doing = !lastSeen_.present ? "hands off"
                      : lastSeen_.mode == NavMode::Walk ? "walking"
                                                        : "driving";
  return fmt::format("level {}, step {} ({}), {} at {}", result_.level, result_.tasks + 1, describeGoal(), doing,
                     describe(lastSeen_.position));
}

// Driving is tested before walking, and a car counts only when it is shown and its controller is
// enabled. If neither fits, present stays false and the position is at best that of Mother, which
// still helps the failure text. A kinematic body is present but not movable, so move() leaves the
// controls alone until it is released.
LevelDriver::Body LevelDriver::currentBody() const {
  Body b;
  const PlayerHandler* ph = live_.handler();
  if (!ph) return b;
  // The pedals and wheel are on screen: the car whose controller listens is the body.
  if (shown(ph->DriveCanvas)) {
    for (GameObject* car : {ph->PlayerNewCar, ph->PlayerCar}) {
      auto* kit = car ? car->getComponent<hd::VehicleController>() : nullptr;
      if (!shown(car) || !kit || !kit->enabled()) continue;
      b = Body{NavMode::Drive, true, !kinematic(car), car, car->getComponent<hd::Collider>(), kit,
               car->transform().position()};
      return b;
    }
  }
  if (shown(ph->Mother) && shown(ph->PlayerControl))
    b = Body{NavMode::Walk, true, !kinematic(ph->Mother), ph->Mother, ph->Mother->getComponent<hd::Collider>(),
             nullptr, ph->Mother->transform().position()};
  else if (ph->Mother)
    b.position = ph->Mother->transform().position();
  return b;
}

// Called once, on the first frame with the completion panel up. The time, the frames and the
// stored coins are taken here, so the dances that may follow do not count towards them.
void LevelDriver::onCompleted(double now) {
  completed_ = true;
  lastEvent_ = now;
  result_.completed = true;
  result_.seconds = now - startTime_;
  result_.frames = hd::engine().time().frameCount - startFrame_;
  result_.coinsAfter = keys::Coins.get();
  result_.clearedAfter = keys::Level_Cleared_Count.get();
  walk_.clear();
  car_.clear();
}

// Holds one dance button after another until none is shown. The held one is remembered by id and
// looked up again each frame; when it is no longer shown, the dance counts as a task and the
// finger lets go before the next button is pressed. Without an active Dance object there is
// nothing to do and the level can end.
void LevelDriver::danceStep() {
  idle();
  Dance* dance = live_.dance();
  if (!dance || !dance->gameObject()->activeInHierarchy()) {
    dancesDone_ = true;
    return;
  }
  GameObject* held = nullptr;
  for (GameObject* b : {dance->jazzButton, dance->flokButton, dance->hiphopButton, dance->irishButton})
    if (b && b->id() == heldDance_) held = b;
  if (heldDance_ && !shown(held)) {
    // The dance is done when its button goes.
    ++result_.tasks;
    heldDance_ = 0;
    finger_.release();
  }
  for (GameObject* b : {dance->jazzButton, dance->flokButton, dance->hiphopButton, dance->irishButton}) {
    if (!shown(b)) continue;
    // hold() returns false during the reaction time, so heldDance_ is set only once the button is
    // really down.
    if (finger_.hold(b)) heldDance_ = b->id();
    return;
  }
  // All four danced: the level's second completion is on its way.
  if (!dance->isInvoking("Complete")) dancesDone_ = true;
}

// Markers come before trash, and trash is considered only on foot. A driver prefers the marker
// nearest to the arrow's destination, up to and including 12 m away; with no arrow or no such
// marker, the one nearest to the body is taken. With nothing left, the kind stays at its default,
// which move() treats as waiting.
LevelDriver::Goal LevelDriver::chooseGoal(const Body& body) const {
  Goal g;
  const auto& markers = goals_.markers();
  const Marker* pick = nullptr;
  if (body.mode == NavMode::Drive) {
    // Driving, the arrow shows the way: the marker at its destination.
    if (const auto target = TaskGoals::arrowTarget()) {
      float best = kArrowMatch;
      for (const Marker& m : markers)
        if (float d = m.box.flatDistance(*target); d <= best) best = d, pick = &m;
    }
  }
  if (!pick) {
    float best = 1e30f;
    for (const Marker& m : markers)
      if (float d = glm::distance(m.box.centre(), body.position); d < best) best = d, pick = &m;
  }
  if (pick) {
    g.kind = GoalKind::Marker;
    g.id = pick->id;
    g.name = pick->name;
    g.tag = pick->tag;
    g.box = pick->box;
    g.point = pick->base;
    return g;
  }
  if (body.mode == NavMode::Walk) {
    float best = 1e30f;
    for (GameObject* piece : TaskGoals::trash()) {
      const Vec3 p = piece->transform().position();
      if (float d = glm::distance(p, body.position); d < best) {
        best = d;
        g.kind = GoalKind::Trash;
        g.id = piece->id();
        g.name = piece->name();
        g.point = p;
        // A piece of trash is a point, so its box has no size.
        g.box = Box{p, p};
      }
    }
  }
  return g;
}

// Lays a route from the body to goal_ and starts the matching follower on it. On failure it has
// already called fail(), so callers just return Failed. On success it also restarts the progress
// clocks, but not the count of stuck replans, which must survive a replan to reach its limit.
bool LevelDriver::plan(const Body& body, double now) {
  Vec3 to = goal_.point;
  if (body.mode == NavMode::Walk) {
    // The goal's floor, found under the marker (car markers stand a little above the grass).
    navigator_->probe().setIgnored({body.collider});
    // If no floor is found, the height of the goal point is kept.
    if (auto floor = navigator_->probe().floorAt(to, 1.0f, 2.5f)) to.y = *floor;
  } else {
    to.y = 0;
  }
  NavPlan p;
  // On foot, a footstep guide that lies on the way is walked past first.
  if (body.mode == NavMode::Walk && goal_.kind == GoalKind::Marker) {
    const float direct = glm::distance(body.position, to);
    for (GameObject* guide : goals_.guides()) {
      if (tally_.guidePassed(guide->id())) continue;
      const Vec3 at = guide->transform().position() - Vec3(0, 0.02f, 0);
      const float via = glm::distance(body.position, at) + glm::distance(at, to);
      // A guide is worth the detour only when it is small: with 20 m direct, the way past the
      // guide may be up to 20 * 1.25 + 1.5 = 26.5 m.
      if (via > direct * 1.25f + 1.5f) continue;
      NavPlan first = navigator_->plan(body.position, at, NavMode::Walk, body.collider);
      NavPlan second = navigator_->plan(at, to, NavMode::Walk, body.collider);
      // Both legs must exist; otherwise the next guide is tried, and in the end the direct route.
      if (!first.route || !second.route) continue;
      p.route = *first.route;
      p.route->points.insert(p.route->points.end(), second.route->points.begin(), second.route->points.end());
      p.route->via.push_back(guide->name());
      p.route->via.insert(p.route->via.end(), second.route->via.begin(), second.route->via.end());
      p.route->length += second.route->length;
      // One guide per plan is enough, since a later plan skips those already passed.
      break;
    }
  }
  if (!p.route) p = navigator_->plan(body.position, to, body.mode, body.collider);
  if (!p.route) {
    fail(fmt::format("no {} route to the goal: {}", modeName(body.mode), p.error));
    return false;
  }
  if (body.mode == NavMode::Walk) {
    walk_.follow(*p.route);
    bestRemaining_ = walk_.remaining(body.position);
  } else {
    car_.follow(body.position, *p.route);
    bestRemaining_ = p.route->length;
  }
  if (trace) {
    std::string via;
    for (const std::string& n : p.route->via) via += " " + n;
    *trace << fmt::format("[{:.2f}] level {} route to {}: from {} {:.1f} m via{}\n", now, result_.level, describeGoal(),
                          describe(body.position), p.route->length, via.empty() ? " (straight)" : via);
  }
  // The mode is kept with the route, so that getting in or out of a car forces a new plan.
  routeMode_ = body.mode;
  routed_ = true;
  bestAt_ = now;
  stillAt_ = body.position;
  stillSince_ = now;
  return true;
}

void LevelDriver::sidestep(const Body& body, double now, hd::Vec2& stick) {
  // Pushing the stick and not moving (caught on a stair's edge, say): a short step aside
  // frees the walker, as a player's thumb would wiggle.
  if (now < sidestepUntil_) {
    // A quarter turn of the stick; the side flips with each attempt, so if one side is blocked the
    // next try goes the other way.
    stick = hd::Vec2(-stick.y, stick.x) * sidestepSide_;
    return;
  }
  // Little push or more than 0.1 m of movement restarts the clock, so resting on purpose does not
  // lead to a sidestep.
  if (glm::length(stick) < 0.3f || glm::distance(body.position, stillAt_) > 0.1f) {
    stillAt_ = body.position;
    stillSince_ = now;
    return;
  }
  if (now - stillSince_ < kStandsStill) return;
  sidestepSide_ = -sidestepSide_;
  sidestepUntil_ = now + kSidestepFor;
  stillSince_ = now;
  if (trace) *trace << fmt::format("[{:.2f}] sidestep at {}\n", now, describe(body.position));
}

// Handles one frame of moving. A goal is chosen every frame, but a route is planned only when the
// goal, the mode or the lack of a route asks for it. After that, walking and driving each have
// their own steering and their own watch for being stuck.
LevelDriver::State LevelDriver::move(double now) {
  const Body body = currentBody();
  // Routes are checked against the physics world: it must have stepped with this scene in it.
  if (!body.present || !body.movable || hd::engine().service<hd::PhysicsWorld>().stepCount() <= startSteps_) {
    idle();
    return State::Playing;
  }
  const Goal next = chooseGoal(body);
  if (next.kind == GoalKind::None) {
    idle();
    routed_ = false;
    goal_ = next;
    // lastEvent_ is renewed by taps, new goals and tally events, so this measures time in which
    // nothing at all happened.
    if (now - lastEvent_ > kStall) return fail(fmt::format("nothing on screen to do for {:.0f} s", kStall));
    return State::Playing;
  }
  hd::InputState& in = hd::engine().input();
  const bool newGoal = next.kind != goal_.kind || next.id != goal_.id;
  if (newGoal || !routed_ || routeMode_ != body.mode) {
    if (routeMode_ != body.mode) navigator_->forgetEdges();  // a car may have moved
    goal_ = next;
    lastEvent_ = now;
    stuckReplans_ = 0;
    nudges_ = 0;
    touchingSince_ = -1;
    nudgeUntil_ = -1;
    if (!plan(body, now)) return State::Failed;
  }
  // The goal is the same object, but its box is taken afresh in case it moved; the route is kept.
  goal_.box = next.box;

  const bool touching = goal_.kind == GoalKind::Marker && touches(body, goal_.box, graph_.walker.radius);
  if (touching) {
    if (touchingSince_ < 0) touchingSince_ = now;
  } else {
    touchingSince_ = -1;
  }

  if (body.mode == NavMode::Walk) {
    // The step out is over, so plan the way back into the marker.
    if (nudgeUntil_ >= 0 && now >= nudgeUntil_) {
      nudgeUntil_ = -1;
      if (!plan(body, now)) return State::Failed;
    }
    // nudgeUntil_ is -1 when no step out is under way. Two such steps are tried, each after 2.5 s
    // of standing in the marker, and the third time is a failure.
    if (touching && nudgeUntil_ < 0 && now - touchingSince_ > kNoReaction) {
      // Standing in the marker and nothing happens: step out and in again, as a player would.
      if (++nudges_ > kMostNudges)
        return fail(fmt::format("stands in the marker for {:.0f} s and the game does not react",
                                now - touchingSince_));
      Vec3 away = body.position - goal_.box.centre();
      away.y = 0;
      // Close to the centre there is no clear direction to leave in, and normalizing a zero vector
      // would give NaN, so one is picked.
      if (glm::length(away) < 0.1f) away = Vec3(1, 0, 0);
      // Half the longer side plus 1.5 m: a box of 2 by 4 m puts the point 3.5 m from its centre.
      const float reach = std::max(goal_.box.max.x - goal_.box.min.x, goal_.box.max.z - goal_.box.min.z);
      const Vec3 out = goal_.box.centre() + glm::normalize(away) * (reach * 0.5f + 1.5f);
      walk_.follow(NavRoute{{Vec3(out.x, body.position.y, out.z)}, {}, 0});
      nudgeUntil_ = now + 1.5;
      touchingSince_ = -1;
    }
    in.walk = walk_.stick(body.position, hd::Camera::main());
    sidestep(body, now, in.walk);
    in.throttle = in.steer = 0;
    in.brake = false;
    const float remaining = walk_.remaining(body.position);
    // Half a metre must be gained to count, so swaying on the spot does not pass for progress.
    const bool closer = remaining < bestRemaining_ - 0.5f;
    if (closer) {
      bestRemaining_ = remaining;
      stuckReplans_ = 0;
    }
    // Standing in the marker or stepping out of it is no sign of being stuck, though the distance
    // does not shrink.
    if (closer || touching || nudgeUntil_ >= 0) {
      bestAt_ = now;
    } else if (now - bestAt_ > kWalkStuck) {
      // Each replan gives another 4 s, because plan() resets bestAt_. Four are allowed; the fifth
      // time in a row without getting closer fails the level.
      if (++stuckReplans_ > kMostStuckReplans)
        return fail(fmt::format("stuck: {:.1f} m from the goal and getting no closer", remaining));
      if (trace) *trace << fmt::format("[{:.2f}] stuck walking at {}\n", now, describe(body.position));
      navigator_->forgetEdges();
      if (!plan(body, now)) return State::Failed;
    }
    return State::Playing;
  }

  // Driving.
  CarPose pose;
  pose.position = body.position;
  pose.forward = body.object->transform().forward();
  pose.speed = body.kit->forwardSpeed();
  pose.maxSteerAngle = body.kit->maxSteerAngle;
  // An estimate from the collider's length, taking the axles 0.7 m in from each end: 4.2 m gives 2
  // * (2.1 - 0.7) = 2.8 m. The lower limit keeps it at 1 m or more.
  if (body.collider) pose.wheelbase = 2 * std::max(body.collider->size.z * 0.5f - 0.7f, 0.5f);
  // Touching the marker is passed as the stop request, so the car brakes and waits there for the
  // game to react.
  const DriveControls c = car_.controls(pose, now, touching);
  in.walk = hd::Vec2(0.0f);
  in.throttle = c.throttle;
  in.steer = c.steer;
  in.brake = c.brake;
  if (touching) {
    // A car does not step out and in again; it gets 3 * 2.5 = 7.5 s before the level fails.
    if (now - touchingSince_ > 3 * kNoReaction)
      return fail(fmt::format("the car stands in the marker for {:.0f} s and the game does not react",
                              now - touchingSince_));
    return State::Playing;
  }
  const float remaining = car_.remaining();
  if (remaining < bestRemaining_ - 1.0f) {
    bestRemaining_ = remaining;
    bestAt_ = now;
    stuckReplans_ = 0;
  } else if (now - bestAt_ > kDriveStuck) {
    if (++stuckReplans_ > kMostStuckReplans)
      return fail(fmt::format("stuck: {:.0f} m of road from the goal and getting no closer", remaining));
    if (trace) *trace << fmt::format("[{:.2f}] stuck driving at {}\n", now, describe(body.position));
    navigator_->forgetEdges();
    if (!plan(body, now)) return State::Failed;
  }
  return State::Playing;
}

// The order of the checks matters: loading and the completion panel come before the failure panel,
// then whatever covers the screen, then single buttons, and movement last. Each branch that waits
// or taps calls idle() first, so the body does not keep moving on the input of an earlier frame.
LevelDriver::State LevelDriver::frame(double now) {
  if (failed_) return State::Failed;
  Level_Manager* lm = live_.levelManager();
  PlayerHandler* ph = live_.handler();
  Game_Play* hud = live_.hud();
  // A scene may not have all its parts yet; begin() needs the level manager and is put off until
  // they are there.
  if (!lm || !ph || !hud) {
    idle();
    return State::Playing;
  }
  if (!started_) begin(now);
  const Body body = currentBody();
  lastSeen_ = body;
  goals_.scan(levelRoot());
  tally_.trace = trace;
  // Observed before any panel is handled, so a change that happens as a panel opens is still
  // recorded.
  if (tally_.observe(goals_, body, now)) lastEvent_ = now;
  if (!completed_ && timer_) result_.lowestLeft = std::min(result_.lowestLeft, timer_->timeToCompleteLevel);
  if (!completed_ && now - startTime_ > kLevelTimeLimit)
    return fail(fmt::format("the level is still not done after {:.0f} s", kLevelTimeLimit));

  if (live_.loading() && shown(live_.loading()->LoadingPanel)) {
    idle();
    return State::Playing;
  }
  if (shown(lm->CompletePenal)) {
    // The panel stays up for many frames, and the flag keeps the results from being taken again.
    if (!completed_) onCompleted(now);
    if (!dancesDone_) {
      danceStep();
      return State::Playing;
    }
    idle();
    return State::Done;
  }
  if (shown(lm->FailPenal)) return fail("the countdown ran out (the failure panel is up)");
  if (shown(hud->StartPenal)) {
    idle();
    // tap() accepts null and returns false, so a missing button just means waiting.
    if (finger_.tap(hud->PlayBtn ? hud->PlayBtn->gameObject() : nullptr)) lastEvent_ = now;
    return State::Playing;
  }
  if (shown(hud->Pause_Penal)) {
    idle();
    if (finger_.tap(Finger::findButton(hud->Pause_Penal, "Resume"))) lastEvent_ = now;
    return State::Playing;
  }
  if (shown(ph->FadeImage)) {
    idle();
    return State::Playing;
  }
  if (shown(ph->Fadedimagecompleted)) {
    idle();
    if (finger_.tap(Finger::findButton(ph->Fadedimagecompleted, "OK"))) lastEvent_ = now;
    return State::Playing;
  }
  if (shown(ph->BurshButton)) {
    idle();
    // Asked every frame; hold() keeps a press that is already down.
    if (finger_.hold(ph->BurshButton)) lastEvent_ = now;
    return State::Playing;
  }
  // Reached only when the brush button is not shown, so a hold left from it ends here, before
  // another button is tapped or the body moves.
  if (finger_.holding()) finger_.release();
  if (shown(ph->BakingButton)) {
    idle();
    if (finger_.tap(ph->BakingButton)) lastEvent_ = now;
    return State::Playing;
  }
  for (GameObject* talk : {ph->TalkButton, ph->TalkPetShopButton, ph->TalkButtonDoctor}) {
    if (!shown(talk)) continue;
    idle();
    // The same button stays for the whole conversation, so it is tapped repeatedly; a plain tap()
    // would stop after the first line.
    if (finger_.tapEvery(talk, kTalkInterval)) lastEvent_ = now;
    return State::Playing;
  }
  if (shown(hud->ActionPerformButton)) {
    idle();
    if (finger_.tap(hud->ActionPerformButton)) lastEvent_ = now;
    return State::Playing;
  }
  return move(now);
}

}  // namespace game
