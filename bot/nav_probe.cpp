/*
 * Answers whether a straight line can be walked or driven. Both checks first test the boxes
 * without colliders by plain geometry, then cast level rays into the physics world; a walk also
 * follows the floor from sample to sample. Level and downward casts alike pass through the
 * colliders in the ignored list, so that list must be set before a check is made.
 */
#include "bot/nav_probe.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.hpp"

namespace game {

using hd::Vec3;

namespace {

constexpr float kSampleSpacing = 0.3f;  // floor samples along a walk: half a stair's run
constexpr int kMostSamples = 240;
constexpr float kWalkRayHeights[] = {0.5f, 1.3f};  // above a step, and at chest height
constexpr float kDriveRayHeights[] = {0.6f, 1.2f};
constexpr float kBodyHeight = 1.8f;

bool insideWidened(Vec3 p, const NavObstacle& o, float margin) {
  return p.x >= o.min.x - margin && p.x <= o.max.x + margin && p.z >= o.min.z - margin && p.z <= o.max.z + margin;
}

}  // namespace

// Clips the segment against the four sides of the widened rectangle; t0 to t1 is the part still
// inside. From (0, 0) to (10, 0), with a box of x 4 to 6 and z 1 to 2 and a margin of 1, the x
// sides leave 0.3 to 0.7, and running along the widened z edge still counts as near.
bool segmentNearBox(Vec3 a, Vec3 b, Vec3 boxMin, Vec3 boxMax, float margin) {
  const float x0 = boxMin.x - margin, x1 = boxMax.x + margin, z0 = boxMin.z - margin, z1 = boxMax.z + margin;
  float t0 = 0, t1 = 1;
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float ps[4] = {-dx, dx, -dz, dz};
  const float qs[4] = {a.x - x0, x1 - a.x, a.z - z0, z1 - a.z};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side, so there is no crossing to divide for: the start alone tells whether
    // the whole segment lies outside.
    if (std::fabs(ps[i]) < 1e-9f) {
      if (qs[i] < 0) return false;
      continue;
    }
    const float t = qs[i] / ps[i];
    if (ps[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// An ignored collider is passed by casting again from 2 cm beyond the hit, with the length cut to
// match. After four casts that met only ignored ones the ray counts as clear.
bool NavProbe::solidAlong(Vec3 origin, Vec3 direction, float length) const {
  if (length <= 0 || glm::dot(direction, direction) < 1e-12f) return false;
  const Vec3 dir = glm::normalize(direction);
  for (int tries = 0; tries < 4 && length > 0; ++tries) {
    const auto hit = world_.raycast(origin, dir, length);
    if (!hit) return false;
    if (std::find(ignored_.begin(), ignored_.end(), hit->collider) == ignored_.end()) return true;
    const float step = hit->distance + 0.02f;
    origin += dir * step;
    length -= step;
  }
  return false;
}

std::optional<float> NavProbe::floorAt(Vec3 p, float above, float below) const {
  Vec3 origin = p + Vec3(0, above, 0);
  float length = above + below;
  for (int tries = 0; tries < 4 && length > 0; ++tries) {
    const auto hit = world_.raycast(origin, Vec3(0, -1, 0), length);
    if (!hit) return std::nullopt;
    if (std::find(ignored_.begin(), ignored_.end(), hit->collider) == ignored_.end()) return hit->point.y;
    const float step = hit->distance + 0.02f;
    origin.y -= step;
    length -= step;
  }
  return std::nullopt;
}

bool NavProbe::crossesObstacle(Vec3 from, Vec3 to, float clearance, NavMode mode) const {
  const float low = std::min(from.y, to.y), high = std::max(from.y, to.y) + kBodyHeight;
  for (const NavObstacle& o : graph_.obstacles) {
    if (!(mode == NavMode::Walk ? o.walk : o.drive)) continue;
    // Boxes underfoot or overhead do not block: on a level floor at 6.2, a top at 6.25 or an
    // underside at 8.1 is passed over.
    if (o.max.y < low + 0.1f || o.min.y > high) continue;
    if (insideWidened(from, o, clearance) || insideWidened(to, o, clearance)) continue;
    if (segmentNearBox(from, to, o.min, o.max, clearance)) return true;
  }
  return false;
}

bool NavProbe::sideRaysClear(Vec3 from, Vec3 to, float clearance, const float* heights, int count) const {
  Vec3 along = to - from;
  along.y = 0;
  const float length = glm::length(along);
  if (length < 1e-3f) return true;
  const Vec3 dir = along / length;
  const Vec3 side(dir.z, 0, -dir.x);
  for (int h = 0; h < count; ++h)
    for (float offset : {0.0f, clearance, -clearance}) {
      if (offset != 0 && clearance <= 0) continue;
      const Vec3 origin = from + side * offset + Vec3(0, heights[h], 0);
      if (solidAlong(origin, dir, length)) return false;
    }
  return true;
}

bool NavProbe::walkable(Vec3 from, Vec3 to, float clearance) const {
  if (crossesObstacle(from, to, clearance, NavMode::Walk)) return false;
  const float length = glm::distance(Vec3(from.x, 0, from.z), Vec3(to.x, 0, to.z));
  // At least one sample, so even a walk of no length has its floor checked. 2 m gives 7 samples;
  // past 72 m the cap spreads them wider than the spacing.
  const int samples = std::clamp(int(std::ceil(length / kSampleSpacing)), 1, kMostSamples);
  float floor = floorAt(from).value_or(from.y);
  // Up or down stairs and steps, the flight's own treads stand beside the way: look ahead only.
  const float side = std::fabs(floor - to.y) > 0.05f ? 0.0f : clearance;
  Vec3 runStart(from.x, floor, from.z);
  float runFloor = floor;
  const int rays = int(std::size(kWalkRayHeights));
  for (int i = 1; i <= samples; ++i) {
    const float t = float(i) / float(samples);
    Vec3 p = from + (to - from) * t;
    // Looks down from the last floor found, not from the straight line between the ends, so the
    // walk can follow stairs whose treads leave that line.
    p.y = floor;
    const auto next = floorAt(p, 0.7f, 1.5f);
    if (!next || std::fabs(*next - floor) > graph_.walker.stepHeight + 0.02f) return false;
    floor = *next;
    // Measured from the run's first height, not the last sample, so a gentle slope is also cut
    // into runs and the rays rise with it.
    if (std::fabs(floor - runFloor) > 0.05f || i == samples) {
      // The run on one floor height ends here: nothing solid may stand along it.
      const Vec3 runEnd(p.x, runFloor, p.z);
      if (!sideRaysClear(runStart, runEnd, side, kWalkRayHeights, rays)) return false;
      runStart = Vec3(p.x, floor, p.z);
      runFloor = floor;
    }
  }
  // Ending on another floor above or below the goal is no way there.
  return std::fabs(floor - to.y) <= graph_.walker.stepHeight;
}

// The clearance applies to the boxes only; the side rays use the car's half width plus 0.3, and
// their heights count from y = 0, whatever the height of the ends.
bool NavProbe::drivable(Vec3 from, Vec3 to, float clearance) const {
  if (crossesObstacle(from, to, clearance, NavMode::Drive)) return false;
  const Vec3 a(from.x, 0, from.z), b(to.x, 0, to.z);
  return sideRaysClear(a, b, graph_.car.halfWidth + 0.3f, kDriveRayHeights, int(std::size(kDriveRayHeights)));
}

}  // namespace game
