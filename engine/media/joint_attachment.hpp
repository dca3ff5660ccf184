#pragma once
// Holds its object at a joint of a drawn model: a prop in a hand, a dog in the arms. After the
// updates of each frame it puts the object at the named `joint` of `body`'s model, posed as it is
// drawn, moved by `offset` and turned by `rotation` (degrees) in the joint's own frame. With a
// `secondJoint` it sits midway between the two joints, and `upright` it stays at the joint; both
// move and turn it in the body's frame instead, so it keeps the body's turn (a tray in both hands
// stays level, a vacuum cleaner's head stays on the floor).
//
// `body` is the object with the ModelRenderer, or one whose shown child has it (a body with an
// outfit per child; children that are held themselves do not count). Until the model has been
// drawn once (never, on a headless run), and while it has no such joint (said once in the log),
// the object keeps the place its content gave it, so game logic never depends on the pose.
#include <set>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace hd {

class GameObject;
class ModelRenderer;

class JointAttachment : public Component {
 public:
  JointAttachment() { wantsLateUpdate_ = true; }

  GameObject* body = nullptr;
  std::string joint;
  std::string secondJoint;  // "": held at one joint
  bool upright = false;
  Vec3 offset{0.0f};
  Vec3 rotation{0.0f};

  // Whether the last frame placed it at the joint rather than at its own place.
  bool following() const { return following_; }

  void awake() override;
  void lateUpdate() override;

 private:
  bool followJoints();
  void keepOwnPlace();
  // True when the model has the joint; says once per model and joint when it has not.
  bool hasJoint(const std::string& model, int index, const std::string& name);

  Vec3 ownPosition_{0.0f};
  Quat ownRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool following_ = false;
  std::set<std::string> reported_;
};

}  // namespace hd
