#include "bot/walk_steering.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/media/camera.hpp"

namespace game {

using hd::Vec2;
using hd::Vec3;

namespace {

constexpr float kOnGoal = 0.2f;    // metres: close enough to stop
constexpr float kEaseFrom = 1.2f;  // metres before the goal the stick starts to ease off
constexpr float kExactArrive = 0.25f;  // metres: how close the ends of stairs and steps are met
constexpr float kRise = 0.3f;          // a height change between two points this big is a slope
constexpr float kFloorGap = 0.8f;      // feet further above or below a point are on another floor

float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

Vec3 flat(Vec3 v) {
  v.y = 0;
  const float l = glm::length(v);
  return l > 1e-5f ? v / l : Vec3(0.0f);
}

}  // namespace

void WalkSteering::follow(const NavRoute& route) {
  points_ = route.points;
  next_ = 0;
}

Vec2 WalkSteering::stickFor(Vec3 direction, const hd::Camera* camera) {
  const Vec3 wish = flat(direction);
  Vec3 ahead(0, 0, 1);
  if (camera) {
    ahead = flat(camera->transform().forward());
    if (glm::dot(ahead, ahead) < 0.5f) ahead = flat(camera->transform().up());  // looking straight down
  }
  const Vec3 right(ahead.z, 0, -ahead.x);
  return Vec2(glm::dot(wish, right), glm::dot(wish, ahead));
}

bool WalkSteering::reached(Vec3 feet, std::size_t i) const {
  // On another floor (under the landing it leads to) a point is not reached.
  if (std::fabs(feet.y - points_[i].y) > kFloorGap) return false;
  // The ends of stairs and steps are met closely, so the climb starts square to them.
  const auto rises = [&](std::size_t a, std::size_t b) { return std::fabs(points_[a].y - points_[b].y) > kRise; };
  const bool slopeEnd = (i + 1 < points_.size() && rises(i, i + 1)) || (i > 0 && rises(i, i - 1));
  return flatDistance(feet, points_[i]) < (slopeEnd ? kExactArrive : arrive_);
}

Vec2 WalkSteering::stick(Vec3 feet, const hd::Camera* camera) {
  if (points_.empty()) return Vec2(0.0f);
  while (next_ + 1 < points_.size() && reached(feet, next_)) ++next_;
  const Vec3 target = points_[next_];
  const float toTarget = flatDistance(feet, target);
  const bool last = next_ + 1 == points_.size();
  if (last && toTarget < kOnGoal) return Vec2(0.0f);
  const float strength = last ? std::clamp(toTarget / kEaseFrom, 0.35f, 1.0f) : 1.0f;
  return stickFor(target - feet, camera) * strength;
}

float WalkSteering::remaining(Vec3 feet) const {
  if (points_.empty()) return 0;
  float sum = flatDistance(feet, points_[next_]);
  for (std::size_t i = next_ + 1; i < points_.size(); ++i) sum += flatDistance(points_[i - 1], points_[i]);
  return sum;
}

bool WalkSteering::atGoal(Vec3 feet) const {
  return !points_.empty() && next_ + 1 == points_.size() && flatDistance(feet, points_.back()) < kOnGoal;
}

}  // namespace game
