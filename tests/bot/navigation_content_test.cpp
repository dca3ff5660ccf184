// The navigation content against the gameplay scene as it is built: every edge of the walking
// and driving graphs is clear in the physics world, and every level's start and every task
// marker can be reached over the graphs. Moving a wall, the stairs or a marker without the
// graph following shows here, before the autoplay run gets stuck on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/settings/settings_store.hpp"
#include "bot/nav_graph.hpp"
#include "bot/navigator.hpp"
#include "bot/task_goals.hpp"
#include "game/game_setup.hpp"
#include "gameplay/Level_Manager.hpp"
#include "gameplay/PlayerHandler.hpp"
#include "tests/game/game_engine.hpp"

namespace {

using game::NavMode;
using hd::Vec3;

class NavigationContent : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = game::test::freshGameEngine(game::test::Services::BootLeftovers);
    // Level index 1: the first car stands parked by the house, as it does in most levels.
    engine_->settings().setInt("Levels", 1);
    ASSERT_EQ(engine_->scenes().loadNow("Gameplay"), "");
    // Two frames: the level's start puts the mother in place, the next physics step moves her body.
    engine_->frame(1.0 / 60);
    engine_->frame(1.0 / 60);
    graph_ = game::NavGraph::load(game::contentDir() / "navigation" / "gameplay.json");
    navigator_ = std::make_unique<game::Navigator>(graph_, engine_->service<hd::PhysicsWorld>());
    // The mother standing at the level's start is not in her own way.
    const PlayerHandler* handler = engine_->findObjectOfType<PlayerHandler>(true);
    ASSERT_TRUE(handler && handler->Mother);
    mother_ = handler->Mother->getComponent<hd::Collider>();
    navigator_->probe().setIgnored({mother_});
  }
  void TearDown() override {
    navigator_.reset();
    engine_.reset();
    hd::resetProcessState();
  }

  Vec3 node(const char* name) const {
    const auto i = graph_.find(name);
    EXPECT_TRUE(i) << name;
    return i ? graph_.nodes()[std::size_t(*i)].position : Vec3(0.0f);
  }
  // Reached on foot from the middle of the ground floor, or by car from the road at the house.
  std::string unreachable(Vec3 at) {
    Vec3 floor = at;
    navigator_->probe().setIgnored({mother_});
    if (auto y = navigator_->probe().floorAt(at, 1.0f, 2.5f)) floor.y = *y;
    const auto walk = navigator_->plan(node("GroundMiddle"), floor, NavMode::Walk, mother_);
    if (walk.route) return "";
    const auto drive = navigator_->plan(node("RoadHome"), Vec3(at.x, 0, at.z), NavMode::Drive, mother_);
    if (drive.route) return "";
    return "on foot: " + walk.error + "; by car: " + drive.error;
  }

  std::unique_ptr<hd::Engine> engine_;
  game::NavGraph graph_;
  std::unique_ptr<game::Navigator> navigator_;
  const hd::Collider* mother_ = nullptr;
};

TEST_F(NavigationContent, EveryEdgeIsClearInTheBuiltWorld) {
  std::string blocked;
  const auto& nodes = graph_.nodes();
  for (std::size_t a = 0; a < nodes.size(); ++a)
    for (int b : graph_.neighbours(int(a))) {
      if (std::size_t(b) < a) continue;
      const bool walk = nodes[a].mode == NavMode::Walk;
      const bool ok = walk ? navigator_->probe().walkable(nodes[a].position, nodes[std::size_t(b)].position,
                                                           graph_.walker.radius + 0.1f)
                           : navigator_->probe().drivable(nodes[a].position, nodes[std::size_t(b)].position,
                                                          graph_.car.halfWidth);
      if (!ok) blocked += nodes[a].name + " - " + nodes[std::size_t(b)].name + "\n";
    }
  EXPECT_EQ(blocked, "");
}

TEST_F(NavigationContent, EveryLevelStartAndTaskMarkerCanBeReached) {
  const Level_Manager* manager = engine_->findObjectOfType<Level_Manager>(true);
  ASSERT_NE(manager, nullptr);
  std::string report;
  int markers = 0;
  for (std::size_t level = 0; level < manager->Levels.size(); ++level) {
    if (hd::GameObject* start = manager->StartPosition[level]) {
      const std::string why = unreachable(start->transform().position());
      if (!why.empty()) report += "level " + std::to_string(level) + " start: " + why + "\n";
    }
    manager->Levels[level]->visit([&](hd::GameObject& o) {
      auto* volume = o.getComponent<hd::Collider>();
      if (!volume || !volume->isTrigger || !game::TaskGoals::isTaskTag(o.tag())) return;
      ++markers;
      const std::string why = unreachable(o.transform().position());
      if (!why.empty()) report += "level " + std::to_string(level) + " " + o.name() + ": " + why + "\n";
    });
  }
  EXPECT_GT(markers, 60);
  EXPECT_EQ(report, "");
}

TEST_F(NavigationContent, AMarkerInsideAWallIsReported) {
  hd::GameObject* marker = engine_->findByName("TriggerPoint1", true);
  ASSERT_NE(marker, nullptr);
  marker->transform().setPosition(Vec3(-110, 6.2f, 255));  // in the house's west wall, upstairs
  EXPECT_NE(unreachable(marker->transform().position()), "");
}

}  // namespace
