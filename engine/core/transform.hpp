#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent.
#include "engine/core/math.hpp"

namespace hd {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition{0.0f};
  Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale{1.0f};

  Vec3 position() const;
  void setPosition(const Vec3& world);
  Quat rotation() const;
  void setRotation(const Quat& world);
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation); }
  void setLocalEulerAngles(const Vec3& degrees) { localRotation = quatFromEuler(degrees); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 lossyScale() const;
  glm::mat4 localToWorld() const;
  void lookAt(const Vec3& worldTarget);
  void rotate(const Vec3& eulerDegrees);  // in local space, like a spinning prop
  // Swings position and rotation about the world-space line through `worldPoint` along `axis`.
  void rotateAround(const Vec3& worldPoint, const Vec3& axis, float degrees);

  GameObject& gameObject() const { return owner_; }

 private:
  GameObject& owner_;
};

}  // namespace hd
