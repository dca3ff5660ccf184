/*
 * Places an object at one or two joints of another object's drawn skinned model, once per frame in
 * lateUpdate(). followJoints() finds the model, checks joints and matrices, and writes the world
 * transform only when everything is there. If it fails, keepOwnPlace() puts back the local
 * transform saved in awake(), and following_ records which of the two applies.
 */
#include "engine/media/joint_attachment.hpp"

#include <memory>
#include <span>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/media/model_library.hpp"
#include "engine/media/model_renderer.hpp"

namespace hd {

namespace {

// A null renderer means nothing was found. The shared pointer keeps the model whole while its
// skeleton is in use.
struct Followed {
  ModelRenderer* renderer = nullptr;
  std::shared_ptr<const Model> model;
};

// The body's own skinned model, else that of its first shown child, counting only models the
// renderer has read already. Children held at its joints (the dog in the arms) are not the body.
Followed followedModel(GameObject& body, ModelLibrary& models) {
  auto skinned = [&](GameObject& o) -> Followed {
    auto* r = o.getComponent<ModelRenderer>();
    if (!r || !r->enabled() || r->model.empty()) return {};
    std::shared_ptr<const Model> m = models.loaded(r->model);
    if (!m || m->skins.empty()) return {};
    return {r, std::move(m)};
  };
  if (Followed f = skinned(body); f.renderer) return f;
  for (std::size_t i = 0; i < body.childCount(); ++i) {
    GameObject& child = *body.child(i);
    if (!child.activeInHierarchy() || child.getComponent<JointAttachment>()) continue;
    if (Followed f = skinned(child); f.renderer) return f;
  }
  return {};
}

// The joint's place in the model: its drawn matrix undoes the bind pose, so undo that too.
glm::mat4 jointInModel(std::span<const glm::mat4> matrices, const Skeleton& skeleton, int joint) {
  return matrices[std::size_t(joint)] * glm::inverse(skeleton.inverseBind[std::size_t(joint)]);
}

Quat rotationOf(const glm::mat4& m) {
  glm::mat3 r(m);
  // Scale has to come out of the columns first, because quat_cast expects a pure rotation.
  for (int c = 0; c < 3; ++c) r[c] = glm::normalize(r[c]);
  return glm::normalize(glm::quat_cast(r));
}

}  // namespace

void JointAttachment::awake() {
  ownPosition_ = transform().localPosition();
  ownRotation_ = transform().localRotation();
}

void JointAttachment::lateUpdate() {
  if (followJoints()) {
    following_ = true;
    return;
  }
  keepOwnPlace();
}

bool JointAttachment::followJoints() {
  if (!body || joint.empty() || !Engine::exists() || !engine().hasService<ModelLibrary>()) return false;
  Followed f = followedModel(*body, engine().service<ModelLibrary>());
  if (!f.renderer) return false;
  const Skeleton& skeleton = f.model->skins.front();
  const int first = skeleton.findJoint(joint);
  const int second = secondJoint.empty() ? -1 : skeleton.findJoint(secondJoint);
  if (!hasJoint(f.renderer->model, first, joint)) return false;
  if (!secondJoint.empty() && !hasJoint(f.renderer->model, second, secondJoint)) return false;
  if (!f.renderer->jointMatrices) return false;
  const std::span<const glm::mat4> matrices = f.renderer->jointMatrices();
  // The smaller of the two sizes bounds both arrays that jointInModel() indexes. An empty span
  // gives 0, so the next line gives up; an unused second joint is -1 and passes.
  const auto count = int(std::min(matrices.size(), skeleton.inverseBind.size()));
  if (first >= count || second >= count) return false;

  const Transform& drawn = f.renderer->transform();
  const glm::mat4 toWorld = drawn.localToWorld();
  const glm::mat4 a = jointInModel(matrices, skeleton, first);
  Vec3 position;
  Quat turn;
  // Here the offset goes through the joint's matrix and so turns with the joint. In the other
  // branch it is added in model space, and only the joints' positions count, not their rotations.
  if (second < 0 && !upright) {
    position = Vec3(toWorld * a * glm::vec4(offset, 1.0f));
    turn = drawn.rotation() * rotationOf(a);
  } else {
    const Vec3 at = second < 0 ? Vec3(a[3]) : 0.5f * (Vec3(a[3]) + Vec3(jointInModel(matrices, skeleton, second)[3]));
    position = Vec3(toWorld * glm::vec4(at + offset, 1.0f));
    turn = drawn.rotation();
  }
  transform().setPosition(position);
  // With the extra rotation on the right, it applies within the frame chosen above rather than
  // about the world axes.
  transform().setRotation(turn * quatFromEuler(rotation));
  return true;
}

void JointAttachment::keepOwnPlace() {
  // Restores only on the change from following to not following, so the object can be moved freely
  // by other code afterwards.
  if (!following_) return;
  following_ = false;
  transform().setLocalPosition(ownPosition_);
  transform().setLocalRotation(ownRotation_);
}

bool JointAttachment::hasJoint(const std::string& model, int index, const std::string& name) {
  if (index >= 0) return true;
  // insert() reports true only for a new key, which limits the log to one line per model and
  // joint. The newline keeps model "ab" with joint "c" apart from model "a" with joint "bc".
  if (reported_.insert(model + '\n' + name).second) {
    const std::string where = gameObject() ? gameObject()->path() : std::string("(unattached)");
    engine().log().error("JointAttachment on " + where + ": the model '" + model + "' has no joint \"" + name +
                         "\"; it stays where its scene put it");
  }
  return false;
}

}  // namespace hd
