/*
 * Converts between local and world placement through the parent. Reads of world values refresh
 * stale ancestors first, while the world-space setters translate their argument into the parent's
 * space and end in the local setters, which do the marking. lookAt and rotateAround build on those
 * setters, so they work at any depth.
 */
#include "engine/core/transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"

namespace hd {

namespace {
const Transform* parentOf(const Transform& t) {
  GameObject* p = t.gameObject().parent();
  return p ? &p->transform() : nullptr;
}
}  // namespace

void Transform::recompute() const {
  const Transform* p = parentOf(*this);
  if (!p) {
    world_ = {localPosition_, localRotation_, localScale_};
  } else {
    const Placement& up = p->world();
    // Scale, then rotate, then move: under an unrotated parent at x 10 with scale 2, local x 1
    // lands at 12.
    world_.position = up.position + up.rotation * (up.scale * localPosition_);
    world_.rotation = up.rotation * localRotation_;
    world_.scale = up.scale * localScale_;
  }
  stale_ = false;
}

void Transform::markStale() {
  // Stopping here relies on recompute refreshing the parent before it clears the flag, so nothing
  // fresh sits below a stale transform.
  if (stale_) return;
  stale_ = true;
  for (const auto& child : owner_.children()) child->transform().markStale();
}

void Transform::setPosition(const Vec3& world) {
  const Transform* p = parentOf(*this);
  if (!p) {
    setLocalPosition(world);
    return;
  }
  Vec3 s = p->lossyScale();
  Vec3 local = glm::inverse(p->rotation()) * (world - p->position());
  // Undoes recompute's steps in reverse: world x 12 gives (12 - 10) / 2 = 1. An axis the parent
  // scales to zero gets 0 instead of a division by zero.
  setLocalPosition(Vec3(s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0));
}

void Transform::setRotation(const Quat& world) {
  const Transform* p = parentOf(*this);
  setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::mat4 Transform::localToWorld() const {
  const Placement& w = world();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), w.position) * glm::mat4_cast(w.rotation);
  return glm::scale(m, w.scale);
}

void Transform::lookAt(const Vec3& worldTarget) {
  Vec3 dir = worldTarget - position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  // Forward is +z, so a target along +x gives yaw 90.
  float yaw = glm::degrees(std::atan2(dir.x, dir.z));
  // Upward is negative pitch. The clamp keeps rounding past 1 from making asin return NaN.
  float pitch = glm::degrees(-std::asin(glm::clamp(dir.y, -1.0f, 1.0f)));
  setRotation(quatFromEuler(Vec3(pitch, yaw, 0.0f)));
}

void Transform::rotate(const Vec3& eulerDegrees) { setLocalRotation(localRotation_ * quatFromEuler(eulerDegrees)); }

void Transform::rotateAround(const Vec3& worldPoint, const Vec3& axis, float degrees) {
  if (glm::dot(axis, axis) < 1e-12f) return;
  const Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  setPosition(worldPoint + turn * (position() - worldPoint));
  // Normalizing keeps repeated turns from drifting away from unit length.
  setRotation(glm::normalize(turn * rotation()));
}

}  // namespace hd
