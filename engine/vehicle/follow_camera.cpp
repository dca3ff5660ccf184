#include "engine/vehicle/follow_camera.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/mesh_renderer.hpp"
#include "engine/media/model_renderer.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/type_descriptions.hpp"
#include "engine/vehicle/guide_sight.hpp"

namespace hd {

namespace {
constexpr float kWallMargin = 0.3f;
// The line is probed this far past the camera, so a wall touching the camera counts.
constexpr float kCameraRadius = 0.35f;
constexpr float kEaseOutRate = 3.0f;  // share of the gap closed per second when the line clears
constexpr float kFadeSeconds = 0.25f;
constexpr float kFeetLift = 0.15f;
constexpr float kCutDistance = 2.0f;  // metres in one frame: a cut, not a move  // the feet's line starts this far above the floor

Vec3 flatHeading(Vec3 v) {
  v.y = 0;
  if (glm::dot(v, v) < 1e-6f) return Vec3(0, 0, 1);
  return glm::normalize(v);
}

bool fixedScenery(const Collider& c) { return !c.isTrigger && !c.gameObject()->getComponent<Rigidbody>(); }

bool under(const GameObject* object, const GameObject* ancestor) {
  for (; object; object = object->parent())
    if (object == ancestor) return true;
  return false;
}
}  // namespace

void FollowCamera::lateUpdate() {
  if (!target) return;
  Transform& t = target->transform();
  const Vec3 back = flatHeading(followHeading ? t.forward() : transform().forward());
  const Vec3 focus = t.position() + Vec3(0, 1, 0);
  const Vec3 toCamera = t.position() - back * distance + Vec3(0, height, 0) - focus;
  const float full = glm::length(toCamera);
  const float dt = float(engine().time().unscaledDeltaTime);
  for (Faded& f : faded_) f.blocking = false;
  const float allowed = full > 1e-3f ? clearReach(focus, toCamera, full) : full;
  // In at once (never behind a wall), out smoothly.
  if (reach_ < 0.0f || allowed <= reach_) reach_ = allowed;
  else reach_ += (allowed - reach_) * std::clamp(kEaseOutRate * dt, 0.0f, 1.0f);
  const Vec3 eye = full > 1e-3f ? focus + toCamera * (reach_ / full) : focus + toCamera;
  if (fadeBlockers) fadeAboveTheFeet(t.position() + Vec3(0, kFeetLift, 0), eye);
  // Behind another camera's picture (a task camera over it), it fades nothing that one shows.
  if (!drawnFrom()) for (Faded& f : faded_) f.blocking = false;
  // After a cut (the camera turned or its target moved by code) the view is new: no fading over.
  const bool cut = placed_ && glm::distance(eye, lastEye_) > kCutDistance;
  updateFades(drawnFrom() && !cut ? dt : kFadeSeconds);
  placed_ = true;
  lastEye_ = eye;
  transform().setPosition(eye);
  transform().lookAt(focus);
}

// What stands between the camera and her feet fades too (a floor edge, a rail), so the floor
// she walks on, and what lies on it, stays in view.
void FollowCamera::fadeAboveTheFeet(Vec3 feet, Vec3 eye) {
  const Vec3 toEye = eye - feet;
  const float reach = glm::length(toEye);
  if (reach < 1e-3f) return;
  for (const RayHit& hit : engine().service<PhysicsWorld>().raycastAll(feet, toEye, reach, false, target))
    if (fixedScenery(*hit.collider)) markBlocking(*hit.collider);
}

float FollowCamera::clearReach(Vec3 focus, Vec3 toCamera, float fullReach) {
  const auto hits = engine().service<PhysicsWorld>().raycastAll(focus, toCamera, fullReach + kCameraRadius, false, target);
  for (const RayHit& hit : hits) {
    if (fadeBlockers && fixedScenery(*hit.collider)) {
      markBlocking(*hit.collider);
      continue;
    }
    return std::min(fullReach, std::max(hit.distance - kWallMargin, 0.0f));
  }
  return fullReach;
}

void FollowCamera::markBlocking(const Collider& collider) {
  for (Faded& f : faded_)
    if (f.collider == collider.handle()) {
      f.blocking = true;
      return;
    }
  faded_.push_back({collider.handle(), 0.0f, true});
}

void FollowCamera::updateFades(float dt) {
  const float step = dt / kFadeSeconds;
  for (Faded& f : faded_) {
    auto* collider = static_cast<Collider*>(Component::fromHandle(f.collider));
    f.amount = std::clamp(f.amount + (f.blocking ? step : -step), 0.0f, 1.0f);
    if (collider) applyFade(*collider->gameObject(), f.amount);
    else f.amount = 0.0f;
  }
  std::erase_if(faded_, [](const Faded& f) { return !f.blocking && f.amount <= 0.0f; });
}

void FollowCamera::applyFade(GameObject& object, float amount) const {
  if (target && under(&object, target)) return;
  for (const auto& c : object.components()) {
    if (auto* mesh = dynamic_cast<MeshRenderer*>(c.get())) mesh->fade = amount;
    else if (auto* model = dynamic_cast<ModelRenderer*>(c.get())) model->fade = amount;
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) applyFade(*object.child(i), amount);
}

bool FollowCamera::drawnFrom() const {
  const Camera* own = gameObject()->getComponent<Camera>();
  return !own || Camera::main() == own;
}

void FollowCamera::onDisable() {
  for (const Faded& f : faded_)
    if (auto* collider = static_cast<Collider*>(Component::fromHandle(f.collider))) applyFade(*collider->gameObject(), 0.0f);
  faded_.clear();
  reach_ = -1.0f;
  placed_ = false;
}

float FollowCamera::fadeOf(const Collider& collider) const {
  for (const Faded& f : faded_)
    if (f.collider == collider.handle()) return f.amount;
  return 0.0f;
}

void describe(TypeBuilder<FollowCamera>& type) {
  type.field("target", &FollowCamera::target).field("distance", &FollowCamera::distance)
      .field("height", &FollowCamera::height).field("followHeading", &FollowCamera::followHeading)
      .field("fadeBlockers", &FollowCamera::fadeBlockers)
      // Read-only: whether a footstep guide on show is in this camera's picture, unhidden.
      .property<bool>("guideInSight", [](const FollowCamera& f) { return !guidesInSight(*f.gameObject()).empty(); },
                      [](FollowCamera&, bool) {});
}

}  // namespace hd
