/*
 * Converts between Euler angles in degrees and quaternions, and provides the angle wrapping and
 * clamped integer addition used alongside.
 */
#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hd {

Quat quatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

Vec3 eulerFromQuat(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  // Inverse of the y * x * z composition above.
  const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float x;
  float y;
  float z;
  // Within about 0.26 degrees of straight up or down, yaw and roll turn about the same axis and
  // cannot be told apart. Roll is set to 0 and yaw takes the whole turn: (90, 30, 10) comes back
  // as about (90, 20, 0).
  if (std::fabs(sinX) >= 0.99999f) {
    x = std::copysign(glm::half_pi<float>(), sinX);
    y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    z = 0.0f;
  } else {
    x = std::asin(sinX);
    y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  Vec3 deg = glm::degrees(Vec3(x, y, z));
  return Vec3(wrapDegrees(deg.x), wrapDegrees(deg.y), wrapDegrees(deg.z));
}

float wrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -30 becomes 330. A tiny negative can round up to exactly 360, which
  // the next line brings to 0.
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

int saturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace hd
