#pragma once
// Plays the level of one gameplay scene as a player does, one decision per frame: it reads the
// screen (panels, buttons, the markers and footstep guides on show, the arrow) and answers
// with the controls only (the walking stick, the pedals and wheel, taps and holds on the
// on-screen buttons). In turn of importance: wait while the screen is faded or loading; close
// the task-done panel; hold the brush button; bake; talk; press the action button; else walk
// or drive to the task marker on show (following the footstep guides on the way, and the
// arrow's destination when driving), or vacuum up the trash. After the completion panel of the
// dance level it holds the four dance buttons too (a family dance after dinner).
//
// It fails with a message naming the level, the step and where the body is when the countdown
// runs out, when no route leads to the goal, when the body stops getting closer, or when the
// game does not react to the body standing in a marker.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "bot/car_steering.hpp"
#include "bot/level_report.hpp"
#include "bot/level_tally.hpp"
#include "bot/nav_graph.hpp"
#include "bot/task_goals.hpp"
#include "bot/walk_steering.hpp"

namespace hd {
class Collider;
class GameObject;
class VehicleController;
}  // namespace hd
class PlayerHandler;
class TimeController;

namespace game {

class Finger;
class LiveScene;
class Navigator;

class LevelDriver {
 public:
  enum class State { Playing, Done, Failed };

  LevelDriver(const NavGraph& graph, Finger& finger, const LiveScene& live);
  ~LevelDriver();

  // One frame of play at game time `now` (unscaled seconds); call before the engine's frame.
  State frame(double now);

  const LevelResult& result() const { return result_; }
  const std::string& failure() const { return failure_; }
  // "level 3, step 4 (Level4TriggerPoint4 "AtmCash"), walking at (-160.1, 0.0, 37.9)".
  std::string where() const;

  std::ostream* trace = nullptr;  // when set: a line per route planned and per stuck moment

 private:
  using Body = PlayerView;
  enum class GoalKind { None, Marker, Trash };
  struct Goal {
    GoalKind kind = GoalKind::None;
    std::uint64_t id = 0;
    std::string name, tag;
    hd::Vec3 point{0.0f};
    Box box;
  };

  void begin(double now);
  State fail(const std::string& problem);
  void idle();
  Body currentBody() const;
  hd::GameObject* levelRoot() const;
  void onCompleted(double now);
  void danceStep();
  Goal chooseGoal(const Body& body) const;
  State move(double now);
  void sidestep(const Body& body, double now, hd::Vec2& stick);
  bool plan(const Body& body, double now);
  std::string describeGoal() const;

  const NavGraph& graph_;
  Finger& finger_;
  const LiveScene& live_;
  TaskGoals goals_;
  std::unique_ptr<Navigator> navigator_;
  WalkSteering walk_;
  CarSteering car_;
  LevelResult result_;
  LevelTally tally_;
  std::string failure_;
  bool started_ = false, failed_ = false, completed_ = false, dancesDone_ = false;
  double startTime_ = 0, lastEvent_ = 0;
  std::uint64_t startFrame_ = 0, startSteps_ = 0;
  TimeController* timer_ = nullptr;

  Goal goal_;
  NavMode routeMode_ = NavMode::Walk;
  bool routed_ = false;
  float bestRemaining_ = 0;
  double bestAt_ = 0;
  int stuckReplans_ = 0;
  double touchingSince_ = -1;
  int nudges_ = 0;
  double nudgeUntil_ = -1;
  hd::Vec3 stillAt_{0.0f};
  double stillSince_ = 0, sidestepUntil_ = -1;
  float sidestepSide_ = 1;
  Body lastSeen_;
  std::uint64_t heldDance_ = 0;
};

}  // namespace game
