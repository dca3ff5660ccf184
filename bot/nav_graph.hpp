#pragma once
// The autoplay bot's map: waypoint graphs of walkable and drivable space read from
// content/navigation/*.json (written by tools/content/navigation.py), the obstacles that have
// no colliders, and the walker's and car's sizes. `plan` finds a route between two points:
// straight when the way is clear, else over the graph, linked at both ends to the nearest
// nodes the caller's checks find clear. It knows nothing of physics: the checks are given.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace game {

enum class NavMode { Walk, Drive };
const char* modeName(NavMode mode);

struct NavNode {
  std::string name;
  hd::Vec3 position{0.0f};
  NavMode mode = NavMode::Walk;
  std::string area;
};

// A box without a collider that walkers or cars keep clear of (furniture, shop walls).
struct NavObstacle {
  std::string name;
  hd::Vec3 min{0.0f}, max{0.0f};
  bool walk = false, drive = false;
};

struct WalkerSpec {
  float radius = 0.4f;
  float clearance = 0.55f;   // kept from walls and furniture along a route
  float stepHeight = 0.45f;  // the most a floor may rise or fall between two samples
  float arrive = 0.6f;       // a waypoint this close counts as reached
};

struct CarSpec {
  float halfWidth = 1.0f;
  float clearance = 1.6f;
  float cruise = 16.0f;     // metres per second on a straight
  float turnSpeed = 6.0f;   // through a sharp turn
};

struct NavRoute {
  std::vector<hd::Vec3> points;   // from the start (excluded) to the goal (last)
  std::vector<std::string> via;   // graph nodes passed, in order
  float length = 0.0f;
};

struct NavPlan {
  std::optional<NavRoute> route;
  std::string error;  // why there is no route
};

class NavGraph {
 public:
  // Whether a straight move from one point to the other is clear.
  using Clear = std::function<bool(hd::Vec3 from, hd::Vec3 to)>;
  // Whether the graph's edge between two node indices may be used now.
  using EdgeOk = std::function<bool(int a, int b)>;

  // Reads a navigation file; throws std::runtime_error naming the file and the fault.
  static NavGraph load(const std::filesystem::path& file);
  static NavGraph parse(std::string_view json, const std::string& source);

  int addNode(NavNode node);
  // Joins two named nodes of the same mode; throws std::runtime_error otherwise.
  void addEdge(std::string_view a, std::string_view b);

  const std::vector<NavNode>& nodes() const { return nodes_; }
  std::optional<int> find(std::string_view name) const;
  const std::vector<int>& neighbours(int node) const { return adjacency_[std::size_t(node)]; }
  std::size_t edgeCount() const;
  // The node of `mode` nearest to `p` (straight distance), or -1.
  int nearest(hd::Vec3 p, NavMode mode) const;

  // Straight lines (the whole way, or from an end to a node) are no longer than `longestLink`.
  NavPlan plan(hd::Vec3 from, hd::Vec3 to, NavMode mode, const Clear& clear, const EdgeOk& edgeOk,
               float longestLink = 1e30f, int linkCandidates = 8) const;

  WalkerSpec walker;
  CarSpec car;
  std::vector<NavObstacle> obstacles;
  std::vector<std::string> guideNames;  // footstep guides' object names contain one of these

 private:
  std::vector<int> linked(hd::Vec3 p, NavMode mode, const Clear& clear, bool towardsNode, float longest,
                          int candidates) const;
  std::vector<NavNode> nodes_;
  std::vector<std::vector<int>> adjacency_;
};

// "(-101.5, 6.2, 250.9)": how positions appear in the bot's messages.
std::string describe(hd::Vec3 p);

}  // namespace game
