#pragma once
// Plans the bot's routes in one gameplay scene: the navigation graph with the physics world's
// checks. Straight segments at the ends of a route (from where the body stands, to the goal)
// may come closer to walls than the graph's own edges do, for a short way only, since the
// game puts people and goals near walls. Edge checks are remembered until `forgetEdges`
// (called when a car may have moved).
#include <map>
#include <utility>
#include <vector>

#include "bot/nav_graph.hpp"
#include "bot/nav_probe.hpp"

namespace hd {
class Collider;
class PhysicsWorld;
}  // namespace hd

namespace game {

class Navigator {
 public:
  Navigator(const NavGraph& graph, const hd::PhysicsWorld& world) : graph_(graph), probe_(world, graph) {}

  // `body` is the walker or car itself (it never blocks its own way).
  NavPlan plan(hd::Vec3 from, hd::Vec3 to, NavMode mode, const hd::Collider* body);
  bool clear(hd::Vec3 from, hd::Vec3 to, NavMode mode);
  void forgetEdges() { edges_.clear(); }

  const NavGraph& graph() const { return graph_; }
  NavProbe& probe() { return probe_; }

 private:
  bool edgeClear(int a, int b);
  const NavGraph& graph_;
  NavProbe probe_;
  std::map<std::pair<int, int>, bool> edges_;
};

}  // namespace game
