#pragma once
// Drives the bot's car along a route with the driving controls (throttle, steering, brake), as
// a player holding the on-screen pedals and wheel would: it steers for a point ahead on the
// route (further ahead at speed), slows for sharp turns and for the end of the route, brakes
// when asked to stop, and backs up a little when the car is stuck against something.
#include <vector>

#include "engine/core/math.hpp"
#include "bot/nav_graph.hpp"

namespace game {

struct DriveControls {
  float throttle = 0.0f;
  float steer = 0.0f;  // + is right
  bool brake = false;
};

struct CarPose {
  hd::Vec3 position{0.0f};
  hd::Vec3 forward{0.0f, 0.0f, 1.0f};
  float speed = 0.0f;          // along the heading; negative in reverse
  float maxSteerAngle = 32.0f; // degrees at the front wheels, standing still
  float wheelbase = 2.8f;
};

class CarSteering {
 public:
  explicit CarSteering(const CarSpec& spec) : spec_(spec) {}

  void follow(hd::Vec3 start, const NavRoute& route);
  void clear() { points_.clear(); }
  bool hasRoute() const { return points_.size() > 1; }
  hd::Vec3 goal() const { return points_.empty() ? hd::Vec3(0.0f) : points_.back(); }

  // The controls for this frame; `stop` holds the car still (a goal reached, a button to press).
  DriveControls controls(const CarPose& car, double now, bool stop);
  // Metres left along the route from the car's nearest point on it.
  float remaining() const { return remaining_; }
  int unstickCount() const { return unsticks_; }

 private:
  hd::Vec3 pointAhead(float along) const;
  void project(hd::Vec3 p);
  float sharpestTurnAhead(float within) const;

  CarSpec spec_;
  std::vector<hd::Vec3> points_;  // the start, then the route
  std::vector<float> at_;         // distance along the route of each point
  float progress_ = 0;            // along the route
  float remaining_ = 0;
  double slowSince_ = -1;
  double reverseUntil_ = -1;
  float reverseSteer_ = 0;
  int unsticks_ = 0;
};

}  // namespace game
