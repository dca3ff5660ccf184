#pragma once
// What the autoplay bot counts while it plays a level: the task markers it reached that went
// away since (a task done), the footstep guides it walked past, the metres walked and driven,
// and markers that came up around the body so no walk was needed (a content oddity, noted).
#include <cstdint>
#include <iosfwd>
#include <set>
#include <vector>

#include "engine/core/math.hpp"
#include "bot/level_report.hpp"
#include "bot/task_goals.hpp"

namespace hd {
class GameObject;
}

namespace game {

class LevelTally {
 public:
  LevelTally(LevelResult& result, float walkerRadius) : result_(result), walkerRadius_(walkerRadius) {}

  // Once per frame with what is on show and where the body is; true when the markers on show
  // are other ones than a frame ago.
  bool observe(const TaskGoals& goals, const PlayerView& body, double now);
  bool guidePassed(std::uint64_t guide) const { return passedGuides_.count(guide) > 0; }

  std::ostream* trace = nullptr;

 private:
  bool markersChanged(const TaskGoals& goals);
  void countTasks(const TaskGoals& goals, const PlayerView& body, double now);
  void countGuides(const TaskGoals& goals, const PlayerView& body);
  void countMetres(const PlayerView& body);

  LevelResult& result_;
  float walkerRadius_;
  bool seenOnce_ = false;
  std::size_t markerSignature_ = 0;
  std::vector<Marker> previousMarkers_;
  std::set<std::uint64_t> reached_;  // markers the body has touched while they were on show
  std::set<std::uint64_t> passedGuides_;
  const hd::GameObject* lastBody_ = nullptr;
  hd::Vec3 lastPosition_{0.0f};
};

}  // namespace game
