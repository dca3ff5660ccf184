#pragma once
// Vector and rotation types shared by the engine and the game.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hd {
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// Euler angles in degrees (x pitch, y yaw, z roll) applied in the order z, x, y.
Quat quatFromEuler(const Vec3& degrees);
Vec3 eulerFromQuat(const Quat& q);
// Angle in degrees wrapped into [0, 360).
float wrapDegrees(float degrees);
// a + b, stopping at the int limits instead of wrapping round (balances near the top stay there).
int saturatingAdd(int a, int b);
}  // namespace hd
