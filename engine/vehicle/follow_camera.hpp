#pragma once
// The kit's follow camera: keeps behind and above its target. With `followHeading` off it
// keeps its own heading and only follows the target's position (the walking view).
//
// It never looks through anything at the target. Along the line from the target to where it
// wants to stand, a rigid body or (with `fadeBlockers` off) anything solid pulls it in to just
// in front of the blocker, at once, and it eases back out once the line is clear. With
// `fadeBlockers` on, fixed scenery on that line (walls, floors, furniture with a collider)
// fades out of the view over a quarter second instead, and fades back in once out of the way;
// so does fixed scenery between the camera and the target's feet.
// Faded scenery is restored at once when the camera is switched off or another camera's
// picture is shown instead.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace hd {

class GameObject;

class FollowCamera : public Component {
 public:
  FollowCamera() { wantsLateUpdate_ = true; }
  GameObject* target = nullptr;
  float distance = 8.0f;
  float height = 3.5f;
  bool followHeading = true;
  bool fadeBlockers = false;

  void lateUpdate() override;
  void onDisable() override;

  // How far from the focus (a metre above the target) the camera stands now; below the full
  // reach while something pulls it in.
  float currentReach() const { return reach_; }
  // How far the scenery of `collider` is faded by this camera, 0 to 1.
  float fadeOf(const Collider& collider) const;

 private:
  struct Faded {
    ComponentHandle collider;
    float amount = 0.0f;
    bool blocking = false;
  };
  // The reach along the line the blockers allow; marks the fixed scenery in the way to fade.
  float clearReach(Vec3 focus, Vec3 toCamera, float fullReach);
  void markBlocking(const Collider& collider);
  void fadeAboveTheFeet(Vec3 feet, Vec3 eye);
  // Whether the scene is drawn from this camera (or it has no Camera of its own).
  bool drawnFrom() const;
  void updateFades(float dt);
  void applyFade(GameObject& object, float amount) const;

  std::vector<Faded> faded_;
  float reach_ = -1.0f;  // -1: not placed yet
  bool placed_ = false;
  Vec3 lastEye_{0.0f};
};

}  // namespace hd
