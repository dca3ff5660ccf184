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

Vec3 Transform::position() const {
  const Transform* p = parentOf(*this);
  if (!p) return localPosition;
  return p->position() + p->rotation() * (p->lossyScale() * localPosition);
}

void Transform::setPosition(const Vec3& world) {
  const Transform* p = parentOf(*this);
  if (!p) {
    localPosition = world;
    return;
  }
  Vec3 s = p->lossyScale();
  Vec3 local = glm::inverse(p->rotation()) * (world - p->position());
  localPosition = Vec3(s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0);
}

Quat Transform::rotation() const {
  const Transform* p = parentOf(*this);
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const Quat& world) {
  const Transform* p = parentOf(*this);
  localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parentOf(*this);
  return p ? p->lossyScale() * localScale : localScale;
}

glm::mat4 Transform::localToWorld() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position()) * glm::mat4_cast(rotation());
  return glm::scale(m, lossyScale());
}

void Transform::lookAt(const Vec3& worldTarget) {
  Vec3 dir = worldTarget - position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  float yaw = glm::degrees(std::atan2(dir.x, dir.z));
  float pitch = glm::degrees(-std::asin(glm::clamp(dir.y, -1.0f, 1.0f)));
  setRotation(quatFromEuler(Vec3(pitch, yaw, 0.0f)));
}

void Transform::rotate(const Vec3& eulerDegrees) { localRotation = localRotation * quatFromEuler(eulerDegrees); }

void Transform::rotateAround(const Vec3& worldPoint, const Vec3& axis, float degrees) {
  if (glm::dot(axis, axis) < 1e-12f) return;
  const Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  setPosition(worldPoint + turn * (position() - worldPoint));
  setRotation(glm::normalize(turn * rotation()));
}

}  // namespace hd
