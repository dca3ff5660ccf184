/*
 * Reads a graph of walking and driving nodes from JSON and finds the shortest route through it
 * between two free points. Loading checks the data as it goes, so a graph that comes back has
 * unique node names and edges that join known nodes of one mode. plan first tries the straight
 * line, then uses linked to tie both ends to nearby nodes and runs A* between them. Whether a line
 * is passable is left to the caller's clear and edgeOk callbacks; a failed search is reported as
 * text in the plan, while bad files throw.
 */
#include "bot/nav_graph.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <queue>
#include <sstream>
#include <stdexcept>

#include "engine/content/content_error.hpp"
#include "engine/content/json_with_lines.hpp"

namespace game {

using hd::Vec3;

const char* modeName(NavMode mode) { return mode == NavMode::Walk ? "walking" : "driving"; }

std::string describe(Vec3 p) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z); }

namespace {

using Json = hd::JsonWithLines::Json;

// Throws a plain message without a line; the catch in parse adds the file and the line.
Vec3 vec3(const Json& j, const std::string& what) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    throw std::runtime_error(what + " must be three numbers");
  return Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

// The list under `key` itself (not a copy, so its entries keep their lines), or an empty one.
const Json& listOr(const Json& j, const char* key) {
  // Static, because a reference to it is returned and must stay valid after the call.
  static const Json none = Json::array();
  auto it = j.find(key);
  return it == j.end() ? none : *it;
}

// A missing key and a value that is not a number both give the fallback, without an error.
float number(const Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

NavGraph NavGraph::load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(fmt::format("cannot read the navigation file {}", file.string()));
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string());
}

NavGraph NavGraph::parse(std::string_view json, const std::string& source) {
  hd::JsonWithLines file;
  // Builds the exception but does not throw it, so that each caller's throw stays visible to the
  // reader and the compiler.
  auto fault = [&](int line, std::string message) {
    return std::runtime_error(hd::ContentError{source, line, "", std::move(message), file.topLevelText("generatedBy")}.describe());
  };
  if (!file.parse(std::string(json))) throw fault(file.errorLine(), file.errorMessage());
  const Json& doc = file.root();
  NavGraph g;
  int line = file.lineOf(doc, 1);  // of the entry being read, for the message
  // Whatever goes wrong while reading an entry leaves through the catches below with the last line
  // stored in `line`, so that variable has to be updated before an entry's fields are read.
  try {
    if (!doc.is_object()) throw std::runtime_error("a navigation file is one JSON object with \"nodes\" and \"edges\"");
    if (auto w = doc.find("walker"); w != doc.end()) {
      g.walker.radius = number(*w, "radius", g.walker.radius);
      g.walker.clearance = number(*w, "clearance", g.walker.clearance);
      g.walker.stepHeight = number(*w, "stepHeight", g.walker.stepHeight);
      g.walker.arrive = number(*w, "arrive", g.walker.arrive);
    }
    if (auto c = doc.find("car"); c != doc.end()) {
      g.car.halfWidth = number(*c, "halfWidth", g.car.halfWidth);
      g.car.clearance = number(*c, "clearance", g.car.clearance);
      g.car.cruise = number(*c, "cruise", g.car.cruise);
      g.car.turnSpeed = number(*c, "turnSpeed", g.car.turnSpeed);
    }
    line = file.keyLine(doc, "guides");
    for (const auto& name : listOr(doc, "guides")) g.guideNames.push_back(name.get<std::string>());
    for (const auto& o : listOr(doc, "obstacles")) {
      line = file.lineOf(o, line);
      NavObstacle ob;
      ob.name = o.at("name").get<std::string>();
      ob.min = vec3(o.at("min"), "obstacle " + ob.name + "'s min");
      ob.max = vec3(o.at("max"), "obstacle " + ob.name + "'s max");
      // The flags are only switched on here; an obstacle without a modes list keeps the values
      // NavObstacle starts with.
      for (const auto& m : listOr(o, "modes")) {
        ob.walk = ob.walk || m == "walk";
        ob.drive = ob.drive || m == "drive";
      }
      g.obstacles.push_back(std::move(ob));
    }
    line = file.keyLine(doc, "nodes");
    for (const auto& n : doc.at("nodes")) {
      line = file.lineOf(n, line);
      NavNode node;
      node.name = n.at("name").get<std::string>();
      node.position = vec3(n.at("position"), "node " + node.name + "'s position");
      const std::string mode = n.value("mode", "walk");
      if (mode != "walk" && mode != "drive")
        throw std::runtime_error(fmt::format("node {} has mode '{}' (walk or drive)", node.name, mode));
      node.mode = mode == "walk" ? NavMode::Walk : NavMode::Drive;
      node.area = n.value("area", "");
      // Checked before the node is added, since edges refer to nodes by name and find would return
      // only the first of two.
      if (g.find(node.name)) throw std::runtime_error(fmt::format("node {} is listed twice", node.name));
      g.addNode(std::move(node));
    }
    // Edges come after all the nodes, because addEdge looks both names up and rejects unknown
    // ones.
    line = file.keyLine(doc, "edges");
    for (const auto& e : doc.at("edges")) {
      line = file.lineOf(e, line);
      if (!e.is_array() || e.size() != 2) throw std::runtime_error("an edge must name two nodes");
      g.addEdge(e[0].get<std::string>(), e[1].get<std::string>());
    }
  } catch (const Json::exception& err) {
    throw fault(line, err.what());
  } catch (const std::runtime_error& err) {
    throw fault(line, err.what());
  }
  return g;
}

// Both lists grow together, so a node's index is also the index of its neighbour list.
int NavGraph::addNode(NavNode node) {
  nodes_.push_back(std::move(node));
  adjacency_.emplace_back();
  return int(nodes_.size()) - 1;
}

// Stores the edge in both directions. Refusing edges between modes is what keeps a search that
// begins on walking nodes from ending up on driving ones.
void NavGraph::addEdge(std::string_view a, std::string_view b) {
  const auto ia = find(a), ib = find(b);
  if (!ia || !ib) throw std::runtime_error(fmt::format("edge {} - {} names an unknown node", a, b));
  if (nodes_[std::size_t(*ia)].mode != nodes_[std::size_t(*ib)].mode)
    throw std::runtime_error(fmt::format("edge {} - {} joins a walking node to a driving node", a, b));
  adjacency_[std::size_t(*ia)].push_back(*ib);
  adjacency_[std::size_t(*ib)].push_back(*ia);
}

std::optional<int> NavGraph::find(std::string_view name) const {
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].name == name) return int(i);
  return std::nullopt;
}

// Each edge was entered once from either end, hence the half.
std::size_t NavGraph::edgeCount() const {
  std::size_t n = 0;
  for (const auto& a : adjacency_) n += a.size();
  return n / 2;
}

// Gives -1 when the graph has no node of this mode; callers must test for it before indexing.
int NavGraph::nearest(Vec3 p, NavMode mode) const {
  int best = -1;
  float bestD = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].mode != mode) continue;
    const float d = glm::distance(nodes_[i].position, p);
    if (d < bestD) bestD = d, best = int(i);
  }
  return best;
}

// Finds the nodes that a free point can be joined to by a clear line, in order of preference. An
// empty result means that none of the nodes tried was clear or that none lay within `longest`.
std::vector<int> NavGraph::linked(Vec3 p, NavMode mode, const Clear& clear, bool towardsNode, float longest,
                                  int candidates) const {
  // Nearest first, a node on another floor counting as further off.
  std::vector<std::pair<float, int>> byDistance;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].mode != mode || glm::distance(nodes_[i].position, p) > longest) continue;
    const Vec3 at = nodes_[i].position;
    // Height is counted on top of the distance: a node 5 m away on the same floor scores 5, while
    // one 3 m straight overhead scores 3 + 9 = 12 and is tried later. The limit above uses the
    // plain distance.
    byDistance.push_back({glm::distance(at, p) + 3.0f * std::fabs(at.y - p.y), int(i)});
  }
  std::sort(byDistance.begin(), byDistance.end());
  std::vector<int> out;
  // A first batch of candidates; the next ones only while none of them is clear.
  for (std::size_t k = 0; k < byDistance.size() && k < std::size_t(3 * candidates); ++k) {
    // With 4 candidates, the first 4 are all tested and the next 8 only until one is clear. This
    // bounds the number of calls to clear.
    if (k >= std::size_t(candidates) && !out.empty()) break;
    const Vec3 at = nodes_[std::size_t(byDistance[k].second)].position;
    // The line is tested in the direction of travel: from the point to the node at the start of a
    // route, from the node to the point at its end.
    if (towardsNode ? clear(p, at) : clear(at, p)) out.push_back(byDistance[k].second);
  }
  return out;
}

NavPlan NavGraph::plan(Vec3 from, Vec3 to, NavMode mode, const Clear& clear, const EdgeOk& edgeOk,
                       float longestLink, int linkCandidates) const {
  NavPlan result;
  // A short clear line needs no graph at all; the route is then the goal alone, with no node
  // names.
  if (glm::distance(from, to) <= longestLink && clear(from, to)) {
    result.route = NavRoute{{to}, {}, glm::distance(from, to)};
    return result;
  }
  const auto nearestName = [&](Vec3 p) {
    const int n = nearest(p, mode);
    return n < 0 ? std::string("none")
                 : fmt::format("{}, {:.1f} m away", nodes_[std::size_t(n)].name,
                               glm::distance(nodes_[std::size_t(n)].position, p));
  };
  const std::vector<int> starts = linked(from, mode, clear, true, longestLink, linkCandidates);
  if (starts.empty()) {
    result.error = fmt::format("nothing clear joins {} to the {} graph (nearest node: {})", describe(from),
                               modeName(mode), nearestName(from));
    return result;
  }
  const std::vector<int> goals = linked(to, mode, clear, false, longestLink, linkCandidates);
  if (goals.empty()) {
    result.error = fmt::format("nothing clear joins the goal {} to the {} graph (nearest node: {})", describe(to),
                               modeName(mode), nearestName(to));
    return result;
  }

  // A* over the nodes, with the start and the goal as two extra nodes.
  const int n = int(nodes_.size());
  // The extra indices follow the real ones: with 10 nodes the start is 10 and the goal 11. They
  // have no entry in nodes_ or adjacency_, so code that indexes those must deal with them first.
  const int start = n, goal = n + 1;
  const auto pos = [&](int i) { return i == start ? from : i == goal ? to : nodes_[std::size_t(i)].position; };
  std::vector<float> cost(std::size_t(n + 2), std::numeric_limits<float>::max());
  std::vector<int> came(std::size_t(n + 2), -1);
  std::vector<bool> isGoalLink(std::size_t(n), false);
  for (int g : goals) isGoalLink[std::size_t(g)] = true;
  using Item = std::pair<float, int>;
  // Ordered by the cost so far plus the straight distance to the goal, smallest first. Edges cost
  // their straight length, so this estimate never exceeds the real remainder, and the cost is
  // final when the goal is taken out.
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  cost[std::size_t(start)] = 0;
  open.push({glm::distance(from, to), start});
  while (!open.empty()) {
    // Plain names, not a structured binding: the lambda below captures `i`.
    const float f = open.top().first;
    const int i = open.top().second;
    open.pop();
    if (i == goal) break;
    const float here = cost[std::size_t(i)];
    // A node is pushed again when a cheaper way to it turns up, and the old entry stays in the
    // queue. Say it was pushed at cost 12 and later at 9: the old entry still yields 12 here,
    // above 9, and is dropped. The small margin absorbs float rounding in the subtraction.
    if (f - glm::distance(pos(i), to) > here + 1e-3f) continue;  // a stale entry
    const auto relax = [&](int j) {
      const float c = here + glm::distance(pos(i), pos(j));
      // Only a strictly cheaper way is taken, so going back along an edge or round a loop pushes
      // nothing and the search ends.
      if (c >= cost[std::size_t(j)]) return;
      cost[std::size_t(j)] = c;
      came[std::size_t(j)] = i;
      open.push({c + glm::distance(pos(j), to), j});
    };
    if (i == start) {
      for (int s : starts) relax(s);
      continue;
    }
    // The goal can be entered only from nodes that linked found a clear line from.
    if (isGoalLink[std::size_t(i)]) relax(goal);
    // edgeOk is asked in the direction of travel, from i to j, so it may allow an edge one way
    // only; without it each edge is open.
    for (int j : adjacency_[std::size_t(i)])
      if (!edgeOk || edgeOk(i, j)) relax(j);
  }
  // The goal has no predecessor, so the queue ran dry. Both link lists are known to be non-empty
  // here, which makes the front() calls below valid.
  if (came[std::size_t(goal)] < 0) {
    result.error = fmt::format("the {} graph has no way from {} (near {}) to the goal {} (near {})", modeName(mode),
                               describe(from), nodes_[std::size_t(starts.front())].name, describe(to),
                               nodes_[std::size_t(goals.front())].name);
    return result;
  }
  NavRoute route;
  // Follows the predecessors back from the goal, hence the reversal afterwards. The start is left
  // out and the goal has a point but no name: a way over A and B gives the points A, B, goal and
  // the names A, B.
  for (int i = goal; i != start; i = came[std::size_t(i)]) {
    route.points.push_back(pos(i));
    if (i < n) route.via.push_back(nodes_[std::size_t(i)].name);
  }
  std::reverse(route.points.begin(), route.points.end());
  std::reverse(route.via.begin(), route.via.end());
  route.length = cost[std::size_t(goal)];
  result.route = std::move(route);
  return result;
}

}  // namespace game
