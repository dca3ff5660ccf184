/*
 * Keeps the running account of a level by comparing each frame with the one before. observe runs
 * the counters first and stores this frame's markers last, since telling which marker went away or
 * has just come up needs the previous list. The counts go straight into the LevelResult held by
 * reference, so that object must outlive the tally.
 */
#include "bot/level_tally.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/core/game_object.hpp"

namespace game {

using hd::Vec3;

namespace {
constexpr float kGuideReach = 1.5f;  // metres: a footstep guide this close has been walked past
constexpr float kTeleport = 3.0f;    // metres in one frame: the game put the body there
// A car's nose touches a marker while its middle is still this far off.
constexpr float kReachedOnFoot = 1.0f, kReachedByCar = 3.0f;
}  // namespace

bool LevelTally::observe(const TaskGoals& goals, const PlayerView& body, double now) {
  const bool changed = markersChanged(goals);
  countTasks(goals, body, now);
  countGuides(goals, body);
  countMetres(body);
  previousMarkers_ = goals.markers();
  seenOnce_ = true;
  return changed;
}

// Folds the number of markers and their ids, in list order, into one number: ids 5 and 7 give
// 2*31+5 = 67, then 67*31+7 = 2084. The same markers in another order count as a change; a first
// frame with none on show does not, as the signature starts at 0.
bool LevelTally::markersChanged(const TaskGoals& goals) {
  std::size_t signature = goals.markers().size();
  for (const Marker& m : goals.markers()) signature = signature * 31 + std::size_t(m.id);
  const bool changed = signature != markerSignature_;
  markerSignature_ = signature;
  return changed;
}

void LevelTally::countTasks(const TaskGoals& goals, const PlayerView& body, double now) {
  const float within = body.mode == NavMode::Drive ? kReachedByCar : kReachedOnFoot;
  for (const Marker& m : goals.markers())
    if (body.present && (touches(body, m.box, walkerRadius_) || m.box.flatDistance(body.position) < within))
      reached_.insert(m.id);
  // A marker the body reached, gone since: that task is done.
  for (const Marker& old : previousMarkers_) {
    // Erasing the id below means that a marker shown again must be reached again before it counts
    // as another task.
    if (goals.find(old.id) || !reached_.count(old.id)) continue;
    reached_.erase(old.id);
    ++result_.tasks;
    if (trace) *trace << fmt::format("[{:.2f}] level {} task done: {} \"{}\"\n", now, result_.level, old.name, old.tag);
  }
  // On the first frame the previous list is empty, so every marker would pass for a new one.
  if (!seenOnce_) return;
  for (const Marker& m : goals.markers()) {
    const bool isNew = std::none_of(previousMarkers_.begin(), previousMarkers_.end(),
                                    [&](const Marker& p) { return p.id == m.id; });
    if (isNew && body.present && touches(body, m.box, walkerRadius_))
      result_.notes.push_back(fmt::format("{} \"{}\" appeared where the body already stood, at {}", m.name, m.tag,
                                          describe(body.position)));
  }
}

void LevelTally::countGuides(const TaskGoals& goals, const PlayerView& body) {
  std::set<std::uint64_t> shownNow;
  for (hd::GameObject* g : goals.guides()) {
    shownNow.insert(g->id());
    if (passedGuides_.count(g->id()) || body.mode != NavMode::Walk || !body.present) continue;
    const Vec3 p = g->transform().position();
    if (std::hypot(p.x - body.position.x, p.z - body.position.z) < kGuideReach &&
        std::fabs(p.y - body.position.y) < 1.5f) {
      passedGuides_.insert(g->id());
      ++result_.guides;
    }
  }
  // A guide shown again later guides anew.
  std::erase_if(passedGuides_, [&](std::uint64_t id) { return !shownNow.count(id); });
}

void LevelTally::countMetres(const PlayerView& body) {
  // Metres count only between two frames in a row with the same body, so a change of body or a
  // frame without one adds no false distance.
  if (body.present && body.object == lastBody_) {
    const float d = glm::distance(body.position, lastPosition_);
    if (d < kTeleport) (body.mode == NavMode::Walk ? result_.walked : result_.driven) += d;
  }
  lastBody_ = body.present ? body.object : nullptr;
  lastPosition_ = body.position;
}

}  // namespace game
