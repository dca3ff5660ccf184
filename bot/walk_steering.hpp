#pragma once
// Walks the bot along a route with the walking stick, as a thumb on the on-screen joystick
// would: the stick is read relative to the main camera's flattened heading (x to its right,
// y ahead), so the direction wanted in the world is turned into the camera's frame. It eases
// off near the end so the walker stops on the goal rather than past it.
#include <vector>

#include "engine/core/math.hpp"
#include "bot/nav_graph.hpp"

namespace hd {
class Camera;
}

namespace game {

class WalkSteering {
 public:
  explicit WalkSteering(float arrive = 0.6f) : arrive_(arrive) {}

  void follow(const NavRoute& route);
  void clear() { points_.clear(); }
  bool hasRoute() const { return !points_.empty(); }
  const std::vector<hd::Vec3>& points() const { return points_; }
  hd::Vec3 goal() const { return points_.empty() ? hd::Vec3(0.0f) : points_.back(); }

  // The stick that takes the walker at `feet` on along the route; zero once on the goal.
  hd::Vec2 stick(hd::Vec3 feet, const hd::Camera* camera);
  // Metres left along the route (on the ground plane).
  float remaining(hd::Vec3 feet) const;
  bool atGoal(hd::Vec3 feet) const;

  // The stick for a world direction (x-z), as the camera turns it.
  static hd::Vec2 stickFor(hd::Vec3 direction, const hd::Camera* camera);

 private:
  bool reached(hd::Vec3 feet, std::size_t i) const;
  std::vector<hd::Vec3> points_;
  std::size_t next_ = 0;
  float arrive_;
};

}  // namespace game
