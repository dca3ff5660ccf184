#include "bot/navigator.hpp"

#include <algorithm>

namespace game {

using hd::Vec3;

namespace {
constexpr float kCloseApproach = 5.0f;  // metres a route's end segment may run near a wall
constexpr float kLongestDriveLink = 40.0f;  // metres off the roads a drive may go straight
}

bool Navigator::clear(Vec3 from, Vec3 to, NavMode mode) {
  if (mode == NavMode::Drive) return probe_.drivable(from, to, graph_.car.clearance);
  const WalkerSpec& w = graph_.walker;
  if (probe_.walkable(from, to, w.clearance)) return true;
  return glm::distance(from, to) < kCloseApproach && probe_.walkable(from, to, w.radius + 0.05f);
}

bool Navigator::edgeClear(int a, int b) {
  const auto key = std::minmax(a, b);
  auto it = edges_.find(key);
  if (it != edges_.end()) return it->second;
  const NavNode& na = graph_.nodes()[std::size_t(a)];
  const NavNode& nb = graph_.nodes()[std::size_t(b)];
  // Edges keep clear of the scenery by their layout; here only what moves can block them.
  const bool ok = na.mode == NavMode::Drive
                      ? probe_.drivable(na.position, nb.position, graph_.car.halfWidth)
                      : probe_.walkable(na.position, nb.position, graph_.walker.radius + 0.1f);
  edges_.emplace(key, ok);
  return ok;
}

NavPlan Navigator::plan(Vec3 from, Vec3 to, NavMode mode, const hd::Collider* body) {
  probe_.setIgnored({body});
  return graph_.plan(
      from, to, mode, [this, mode](Vec3 a, Vec3 b) { return clear(a, b, mode); },
      [this](int a, int b) { return edgeClear(a, b); }, mode == NavMode::Drive ? kLongestDriveLink : 1e30f);
}

}  // namespace game
