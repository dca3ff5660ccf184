#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent.
// The world placement is kept and recomputed only after a local change on the way up: a change
// marks this transform and every descendant stale (a stale transform's descendants are all stale,
// so the marking stops at the first one already marked).
#include "engine/core/math.hpp"

namespace hd {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markStale();
  }
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& r) {
    localRotation_ = r;
    markStale();
  }
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s) {
    localScale_ = s;
    markStale();
  }

  Vec3 position() const { return world().position; }
  void setPosition(const Vec3& world);
  Quat rotation() const { return world().rotation; }
  void setRotation(const Quat& world);
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 lossyScale() const { return world().scale; }
  glm::mat4 localToWorld() const;
  void lookAt(const Vec3& worldTarget);
  void rotate(const Vec3& eulerDegrees);  // in local space, like a spinning prop
  // Swings position and rotation about the world-space line through `worldPoint` along `axis`.
  void rotateAround(const Vec3& worldPoint, const Vec3& axis, float degrees);

  GameObject& gameObject() const { return owner_; }

 private:
  friend class GameObject;  // a new parent makes the kept placement stale
  struct Placement {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
  };
  const Placement& world() const {
    if (stale_) recompute();
    return world_;
  }
  void recompute() const;
  void markStale();

  GameObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  mutable Placement world_;
  mutable bool stale_ = true;
};

}  // namespace hd
