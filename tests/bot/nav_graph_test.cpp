// The autoplay bot's waypoint graph: reading a navigation file (and saying what is wrong with
// a bad one), and planning routes round a wall with the checks the caller gives.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "bot/nav_graph.hpp"
#include "bot/nav_probe.hpp"

namespace {

using game::NavGraph;
using game::NavMode;
using hd::Vec3;

// A wall along x = 0 from z = -10 to z = 10; the way round is by the nodes north of it.
bool crossesWall(Vec3 a, Vec3 b) {
  // An end at exactly x = 0 counts as east of the wall. Ends on the same side return here, so past
  // this line a.x and b.x differ and the division below cannot be by zero.
  if ((a.x < 0) == (b.x < 0)) return false;
  // How far along a to b the segment meets x = 0. From (-5, 0, 0) to (5, 0, 0) it is -5 / -10 =
  // 0.5, which gives z = 0, inside the wall.
  const float t = a.x / (a.x - b.x);
  const float z = a.z + (b.z - a.z) * t;
  // The wall's ends belong to it: a crossing at z = 10 is blocked, while one at z = 12, where the
  // two gap nodes lie, is free.
  return z >= -10 && z <= 10;
}

// Garage shares WestOfGap's position but is a drive node, so a walking plan that names WestOfGap
// also shows that nodes are picked by mode. FarEast has no edge, and the walker's step height is
// left out on purpose.
const char* kRoom = R"({
  "walker": {"radius": 0.3, "clearance": 0.5},
  "nodes": [
    {"name": "WestOfGap", "position": [-2, 0, 12]},
    {"name": "EastOfGap", "position": [2, 0, 12]},
    {"name": "FarEast", "position": [40, 0, 0]},
    {"name": "Garage", "position": [-2, 0, 12], "mode": "drive"}
  ],
  "edges": [["WestOfGap", "EastOfGap"]]
})";

class NavGraphPlan : public ::testing::Test {
 protected:
  // Parsed afresh for each test. The second argument is only the name that error messages begin
  // with.
  NavGraph graph = NavGraph::parse(kRoom, "room.json");
  // True means the segment is free. The planner asks this for the straight way and for joining the
  // start and the goal to nodes; edges have their own check.
  NavGraph::Clear clear = [](Vec3 a, Vec3 b) { return !crossesWall(a, b); };
  NavGraph::EdgeOk anyEdge = [](int, int) { return true; };
};

TEST_F(NavGraphPlan, ReadsTheWalkerAndTheNodes) {
  EXPECT_FLOAT_EQ(graph.walker.radius, 0.3f);
  EXPECT_FLOAT_EQ(graph.walker.stepHeight, game::WalkerSpec{}.stepHeight);  // unset: the default
  ASSERT_EQ(graph.nodes().size(), 4u);
  EXPECT_EQ(graph.edgeCount(), 1u);
  // Nodes keep the order of the file, so index 3 is Garage.
  EXPECT_EQ(graph.nodes()[3].mode, NavMode::Drive);
}

TEST_F(NavGraphPlan, AClearWayIsTakenStraight) {
  // Both ends lie at x = -5, so the segment stays west of the wall although its z range is within
  // the wall's.
  const auto p = graph.plan({-5, 0, -5}, {-5, 0, 5}, NavMode::Walk, clear, anyEdge);
  ASSERT_TRUE(p.route) << p.error;
  EXPECT_TRUE(p.route->via.empty());
  // A route's points leave out the start: a straight way holds the goal alone.
  ASSERT_EQ(p.route->points.size(), 1u);
  EXPECT_FLOAT_EQ(p.route->length, 10.0f);
}

TEST_F(NavGraphPlan, AWallIsWalkedRoundByTheGraph) {
  // The straight way meets the wall at z = 0, so the plan has to join a node on each side and use
  // the edge between them.
  const auto p = graph.plan({-5, 0, 0}, {5, 0, 0}, NavMode::Walk, clear, anyEdge);
  ASSERT_TRUE(p.route) << p.error;
  EXPECT_EQ(p.route->via, (std::vector<std::string>{"WestOfGap", "EastOfGap"}));
  // The two nodes and then the goal.
  ASSERT_EQ(p.route->points.size(), 3u);
  EXPECT_EQ(p.route->points.back(), Vec3(5, 0, 0));
  for (std::size_t i = 1; i < p.route->points.size(); ++i)
    EXPECT_FALSE(crossesWall(p.route->points[i - 1], p.route->points[i]));
}

TEST_F(NavGraphPlan, AnEdgeTheCheckRefusesIsNotUsed) {
  // Both ends still join their nearest node, but on opposite sides of the wall, so refusing the
  // only edge leaves the graph in two parts. The message therefore differs from the ones for a
  // failed join.
  const auto p = graph.plan({-5, 0, 0}, {5, 0, 0}, NavMode::Walk, clear, [](int, int) { return false; });
  ASSERT_FALSE(p.route);
  EXPECT_EQ(p.error,
            "the walking graph has no way from (-5.0, 0.0, 0.0) (near WestOfGap) to the goal (5.0, 0.0, 0.0) (near "
            "EastOfGap)");
}

TEST_F(NavGraphPlan, AStartNothingClearJoinsIsNamed) {
  // With every segment refused, the start's join is the one reported. The distance is from (-3, 0,
  // 11) to (-2, 0, 12): the root of 1 + 1, printed as 1.4.
  const NavGraph::Clear blind = [](Vec3, Vec3) { return false; };
  const auto p = graph.plan({-3, 0, 11}, {5, 0, 0}, NavMode::Walk, blind, anyEdge);
  ASSERT_FALSE(p.route);
  EXPECT_EQ(p.error,
            "nothing clear joins (-3.0, 0.0, 11.0) to the walking graph (nearest node: WestOfGap, 1.4 m away)");
}

TEST_F(NavGraphPlan, AGoalNothingClearJoinsIsNamed) {
  // A goal boxed in: only the start side is clear.
  const NavGraph::Clear boxed = [](Vec3 a, Vec3 b) { return a.x < 0 && b.x < 0; };
  // The start joins WestOfGap, as both have x < 0, so the fault falls on the goal. EastOfGap is 3
  // m away in x and 12 m in z, which gives 12.4.
  const auto p = graph.plan({-5, 0, 0}, {5, 0, 0}, NavMode::Walk, boxed, anyEdge);
  ASSERT_FALSE(p.route);
  EXPECT_EQ(p.error,
            "nothing clear joins the goal (5.0, 0.0, 0.0) to the walking graph (nearest node: EastOfGap, 12.4 m away)");
}

TEST_F(NavGraphPlan, LinksLongerThanAllowedAreNotTaken) {
  // Driving keeps to the roads: a goal further than the longest link from any node is unreachable.
  const auto p = graph.plan({-2, 0, 20}, {-2, 0, 60}, NavMode::Drive, clear, anyEdge, 10.0f);
  // The start is 8 m from Garage, within the 10 m limit, but the goal is 48 m from it. The
  // straight way is clear yet 40 m long, so the limit holds for it too.
  ASSERT_FALSE(p.route);
  EXPECT_NE(p.error.find("nothing clear joins the goal (-2.0, 0.0, 60.0) to the driving graph"), std::string::npos);
}

struct BadFile {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* json;
  int line;  // of the entry at fault
  const char* says;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadFile's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

class NavGraphBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(NavGraphBadFile, IsRefusedNamingTheFileTheLineAndTheFault) {
  try {
    NavGraph::parse(GetParam().json, "bad.json");
    FAIL() << "accepted";
  } catch (const std::runtime_error& err) {
    // The whole text is compared, so rewording a message in the parser means changing the rows
    // below.
    EXPECT_EQ(std::string(err.what()), "bad.json:" + std::to_string(GetParam().line) + ": " + GetParam().says);
  }
}

// Lines count from 1 within each literal, so moving a line break in the JSON changes the expected
// number. A repeated node is reported at its second listing, and a missing key at the object that
// lacks it. The texts with json.exception or a syntax error come from the JSON library and may
// change with it.
INSTANTIATE_TEST_SUITE_P(
    Faults, NavGraphBadFile,
    ::testing::Values(
        BadFile{"UnknownNode", R"({"nodes": [{"name": "A", "position": [0, 0, 0]}],
                                   "edges": [["A", "B"]]})",
                2, "edge A - B names an unknown node"},
        BadFile{"WalkToDrive",
                R"({"nodes": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [1, 0, 0], "mode": "drive"}],
                    "edges": [["A", "B"]]})",
                2, "edge A - B joins a walking node to a driving node"},
        BadFile{"Twice", R"({"nodes": [
                               {"name": "A", "position": [0, 0, 0]},
                               {"name": "A", "position": [1, 0, 0]}],
                             "edges": []})",
                3, "node A is listed twice"},
        BadFile{"BadMode", R"({"nodes": [{"name": "A", "position": [0, 0, 0], "mode": "fly"}], "edges": []})", 1,
                "node A has mode 'fly' (walk or drive)"},
        BadFile{"ShortPosition", R"({"nodes": [{"name": "A", "position": [0, 0]}], "edges": []})", 1,
                "node A's position must be three numbers"},
        BadFile{"OneEnded", R"({"nodes": [{"name": "A", "position": [0, 0, 0]}], "edges": [
                                 ["A"]]})",
                2, "an edge must name two nodes"},
        BadFile{"ObstacleWithoutAName", R"({"obstacles": [
                                             {"min": [0, 0, 0], "max": [1, 1, 1]}],
                                           "nodes": [], "edges": []})",
                2, "[json.exception.out_of_range.403] key 'name' not found"},
        BadFile{"NoEdges", R"({
                                "nodes": []})",
                1, "[json.exception.out_of_range.403] key 'edges' not found"},
        BadFile{"Malformed", "{\"nodes\": [],\n \"edges\": [}", 2,
                "malformed JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
        // A written file names its script, so the fix goes there and not into the file.
        BadFile{"WrittenByAScript", R"({"generatedBy": "tools/content/navigation.py",
                                        "nodes": [{"name": "A", "position": [0, 0]}], "edges": []})",
                2,
                "node A's position must be three numbers (the file is written by tools/content/navigation.py: "
                "change the script and run ./scripts/content)"},
        BadFile{"MalformedAfterTheScriptsName", "{\"generatedBy\": \"tools/content/navigation.py\",\n \"nodes\": [,",
                2,
                "malformed JSON: syntax error while parsing value - unexpected ','; expected '[', '{', or a literal "
                "(the file is written by tools/content/navigation.py: change the script and run ./scripts/content)"}),
    [](const ::testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

TEST(NavGraphFile, AMissingFileIsNamed) {
  try {
    // Nothing has been read yet, so the message has no line number, unlike a parse fault.
    NavGraph::load("/nonexistent/navigation.json");
    FAIL() << "accepted";
  } catch (const std::runtime_error& err) {
    EXPECT_EQ(std::string(err.what()), "cannot read the navigation file /nonexistent/navigation.json");
  }
}

struct Near {
  Vec3 a, b;
  float margin;
  bool near;
};

// The obstacle check behind the bot's segment tests: a segment passing a box within the margin.
TEST(SegmentNearBox, CountsTheMargin) {
  // Seen from above, the box covers 0 to 2 in both x and z. The first two segments run 1 m outside
  // its x = 0 face, so a margin of 0.5 misses and 1.1 reaches. The third goes straight through,
  // the fourth starts beyond the corner (2, 2), and the last has no length and lies within the
  // footprint.
  const Vec3 lo(0, 0, 0), hi(2, 1, 2);
  for (const Near& c : {Near{{-1, 0, -1}, {-1, 0, 3}, 0.5f, false}, Near{{-1, 0, -1}, {-1, 0, 3}, 1.1f, true},
                        Near{{-3, 0, 1}, {5, 0, 1}, 0.0f, true}, Near{{3, 0, 3}, {5, 0, 5}, 0.5f, false},
                        Near{{1, 0, 1}, {1, 0, 1}, 0.0f, true}})
    EXPECT_EQ(game::segmentNearBox(c.a, c.b, lo, hi, c.margin), c.near)
        << game::describe(c.a) << " - " << game::describe(c.b) << " margin " << c.margin;
}

}  // namespace
