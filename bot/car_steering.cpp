/*
 * Turns a route into pedal and wheel values, one frame at a time. follow() stores the route with
 * the running distance of each point, and controls() then projects the car onto it, aims at a
 * point further along and picks a speed. Progress is kept between frames, and so are the timers
 * that notice a stuck car and hold it in reverse for a while. Distances are measured on the ground
 * plane, so height differences do not count.
 */
#include "bot/car_steering.hpp"

#include <algorithm>
#include <cmath>

namespace game {

using hd::Vec2;
using hd::Vec3;

namespace {

constexpr float kStopDecel = 3.0f;      // m/s² planned for stopping at the end
constexpr float kCreep = 2.5f;          // m/s into the goal
constexpr double kStuckAfter = 1.5;     // seconds pushing without moving
constexpr double kReverseFor = 1.6;
constexpr float kHalfPi = 1.5707964f;

Vec2 xz(Vec3 v) { return Vec2(v.x, v.z); }

}  // namespace

// The car's own position becomes point 0. For points at (0,0), (3,4) and (3,10), at_ holds 0, 5
// and 11. at_ and points_ must stay the same length, because the other methods index them
// together.
void CarSteering::follow(Vec3 start, const NavRoute& route) {
  points_.assign(1, start);
  points_.insert(points_.end(), route.points.begin(), route.points.end());
  at_.assign(points_.size(), 0.0f);
  for (std::size_t i = 1; i < points_.size(); ++i)
    at_[i] = at_[i - 1] + glm::length(xz(points_[i]) - xz(points_[i - 1]));
  progress_ = 0;
  remaining_ = at_.back();
  slowSince_ = reverseUntil_ = -1;
}

void CarSteering::project(Vec3 p) {
  // The nearest point of the route, looked for a little behind and well ahead of the last one.
  float best = progress_, bestD = 1e30f;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    // Segments ending over 5 m behind or starting over 40 m ahead are skipped, so a route that
    // passes close to itself does not make the progress jump to another stretch.
    if (at_[i] < progress_ - 5 || at_[i - 1] > progress_ + 40) continue;
    const Vec2 a = xz(points_[i - 1]), b = xz(points_[i]), q = xz(p);
    const float len = at_[i] - at_[i - 1];
    // The share of the segment at the foot of the perpendicular, clamped to its ends; a segment of
    // almost no length would divide by zero and uses its start.
    const float t = len > 1e-4f ? std::clamp(glm::dot(q - a, b - a) / (len * len), 0.0f, 1.0f) : 0.0f;
    const float d = glm::length(a + (b - a) * t - q);
    if (d < bestD) bestD = d, best = at_[i - 1] + t * len;
  }
  progress_ = best;
  remaining_ = std::max(0.0f, at_.back() - progress_);
}

Vec3 CarSteering::pointAhead(float along) const {
  if (along >= at_.back()) return points_.back();
  for (std::size_t i = 1; i < points_.size(); ++i) {
    if (at_[i] < along) continue;
    const float len = at_[i] - at_[i - 1];
    const float t = len > 1e-4f ? (along - at_[i - 1]) / len : 0.0f;
    return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
  }
  return points_.back();
}

float CarSteering::sharpestTurnAhead(float within) const {
  float sharpest = 0;
  for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
    if (at_[i] < progress_ || at_[i] > progress_ + within) continue;
    const Vec2 in = xz(points_[i]) - xz(points_[i - 1]), out = xz(points_[i + 1]) - xz(points_[i]);
    if (glm::length(in) < 1e-3f || glm::length(out) < 1e-3f) continue;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float c = std::clamp(glm::dot(glm::normalize(in), glm::normalize(out)), -1.0f, 1.0f);
    sharpest = std::max(sharpest, std::acos(c));
  }
  return sharpest;
}

DriveControls CarSteering::controls(const CarPose& car, double now, bool stop) {
  DriveControls c;
  if (stop || points_.size() < 2) {
    c.brake = true;
    // Standing still on request must not count as being stuck.
    slowSince_ = -1;
    return c;
  }
  project(car.position);
  if (now < reverseUntil_) {
    c.throttle = -0.7f;
    c.steer = reverseSteer_;
    return c;
  }
  const float speed = car.speed, absSpeed = std::fabs(speed);
  // At 10 m/s the car aims 4 + 4.5 = 8.5 m ahead; the distance stays at 5 m when slow and at 14 m
  // when fast.
  const float look = std::clamp(4.0f + 0.45f * absSpeed, 5.0f, 14.0f);
  const Vec3 target = pointAhead(progress_ + look);
  Vec2 toTarget = xz(target) - xz(car.position);
  Vec2 ahead = xz(car.forward);
  if (glm::length(toTarget) < 1e-3f || glm::length(ahead) < 1e-3f) {
    c.brake = true;
    return c;
  }
  toTarget = glm::normalize(toTarget);
  ahead = glm::normalize(ahead);
  // Right of the heading is positive: x to the right of z.
  const float cross = ahead.y * toTarget.x - ahead.x * toTarget.y;
  const float alpha = std::atan2(cross, glm::dot(ahead, toTarget));

  // Pure pursuit: the wheel angle whose arc from the car passes through the target. It is then
  // divided by the lock, which narrows with speed, from 32 degrees standing to 16 at 12 m/s by
  // default.
  const float wheel = std::atan(2.0f * car.wheelbase * std::sin(alpha) / look);
  const float lock = glm::radians(car.maxSteerAngle / (1.0f + absSpeed / 12.0f));
  c.steer = std::fabs(alpha) > kHalfPi ? (alpha > 0 ? 1.0f : -1.0f) : std::clamp(wheel / lock, -1.0f, 1.0f);

  float want = spec_.cruise;
  const float turn = sharpestTurnAhead(10.0f + absSpeed * 1.5f);
  if (turn > 1.0f) want = std::min(want, spec_.turnSpeed);
  else if (turn > 0.45f) want = std::min(want, (spec_.cruise + spec_.turnSpeed) / 2);
  // The speed from which kStopDecel can still stop the car 1.5 m before the end: with 7.5 m left,
  // sqrt(2 * 3 * 6) = 6 m/s. Near the end kCreep takes over, so the car still rolls into the goal.
  want = std::min(want, std::max(kCreep, std::sqrt(2.0f * kStopDecel * std::max(remaining_ - 1.5f, 0.0f))));
  want = std::fabs(alpha) < kHalfPi ? std::min(want, std::max(3.0f, spec_.cruise * std::cos(alpha))) : 3.0f;

  // Between 0.3 m/s too slow and 2 m/s too fast a light throttle holds the speed, which avoids
  // switching between pedal and brake.
  const float error = want - speed;
  if (error > 0.3f) c.throttle = std::clamp(0.35f + error * 0.3f, 0.0f, 1.0f);
  else if (error < -2.0f) c.brake = true;
  else c.throttle = 0.1f;

  // Pushing without moving: back up a little, wheels the other way.
  if (c.throttle > 0.3f && absSpeed < 0.4f) {
    if (slowSince_ < 0) slowSince_ = now;
    else if (now - slowSince_ > kStuckAfter) {
      // Takes effect from the next call; this frame still returns the forward controls.
      reverseUntil_ = now + kReverseFor;
      reverseSteer_ = c.steer > 0 ? -1.0f : 1.0f;
      slowSince_ = -1;
      ++unsticks_;
    }
  } else {
    slowSince_ = -1;
  }
  return c;
}

}  // namespace game
