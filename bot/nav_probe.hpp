#pragma once
// What the autoplay bot checks before it takes a straight line: the physics world's floors
// and solid things (ray casts) and the navigation file's obstacles that have no colliders.
// A walk is clear when the floor under it never rises or falls more than a step between two
// samples and nothing solid stands within the walker's clearance of its line; a drive is
// clear when nothing stands within the car's clearance. Bodies set to be ignored (the walker
// or car itself) do not block.
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "bot/nav_graph.hpp"

namespace hd {
class Collider;
class PhysicsWorld;
}  // namespace hd

namespace game {

class NavProbe {
 public:
  NavProbe(const hd::PhysicsWorld& world, const NavGraph& graph) : world_(world), graph_(graph) {}

  void setIgnored(std::vector<const hd::Collider*> bodies) { ignored_ = std::move(bodies); }

  // The height of the floor under `p`, looked for from `above` over it down to `below` under it.
  std::optional<float> floorAt(hd::Vec3 p, float above = 0.7f, float below = 1.5f) const;
  bool walkable(hd::Vec3 from, hd::Vec3 to, float clearance) const;
  bool drivable(hd::Vec3 from, hd::Vec3 to, float clearance) const;
  // Whether the segment passes within `clearance` of an obstacle without a collider; an
  // obstacle that already holds either end (widened by the clearance) does not count, so a
  // route can leave or reach a spot beside the furniture.
  bool crossesObstacle(hd::Vec3 from, hd::Vec3 to, float clearance, NavMode mode) const;
  // The first solid thing along the ray that is not ignored, within `length`.
  bool solidAlong(hd::Vec3 origin, hd::Vec3 direction, float length) const;

 private:
  bool sideRaysClear(hd::Vec3 from, hd::Vec3 to, float clearance, const float* heights, int count) const;
  const hd::PhysicsWorld& world_;
  const NavGraph& graph_;
  std::vector<const hd::Collider*> ignored_;
};

// Whether the 2D segment a-b (x, z) passes within `margin` of the box's x-z rectangle.
bool segmentNearBox(hd::Vec3 a, hd::Vec3 b, hd::Vec3 boxMin, hd::Vec3 boxMax, float margin);

}  // namespace game
