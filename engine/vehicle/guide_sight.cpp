/*
 * Collects a world point for each drawn mesh at or below a footstep guide, from the active and the
 * keep-alive scene, then keeps the guides with at least one point that the camera frames and no
 * scenery blocks. The cheap picture test runs before the ray cast. Names are the identity here, so
 * two guides with the same name count as one.
 */
#include "engine/vehicle/guide_sight.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/mesh_renderer.hpp"
#include "engine/media/model_renderer.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"

namespace hd {

namespace {
constexpr float kFrameShare = 0.9f;
// Scenery a camera has begun to fade no longer hides what is behind it: it is on its way out.
constexpr float kSeeThrough = 0.0f;

struct Mark {
  Vec3 at;
  const GameObject* guide;
};

// An inactive object ends the walk for its whole subtree. The outermost guide wins: a guide nested
// in another reports under the outer one's name.
void collectGuides(const GameObject& o, const GameObject* guide, std::vector<Mark>& out) {
  if (!o.activeSelf()) return;
  if (!guide && MeshRenderer::isFootstepGuide(o.name())) guide = &o;
  // The small lift keeps the ray's end off a surface level with the object's origin.
  if (guide && o.getComponent<MeshRenderer>()) out.push_back({o.transform().position() + Vec3(0, 0.05f, 0), guide});
  for (std::size_t i = 0; i < o.childCount(); ++i) collectGuides(*o.child(i), guide, out);
}

// A collider with no renderer on its own object blocks the view, since `drawn` stays false; with
// several renderers, all must have begun to fade.
bool seeThrough(const GameObject& o) {
  if (o.getComponent<Rigidbody>()) return true;
  bool drawn = false, faded = true;
  for (const auto& c : o.components()) {
    if (auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
      drawn = true;
      faded = faded && mesh->fade > kSeeThrough;
    } else if (auto* model = dynamic_cast<const ModelRenderer*>(c.get())) {
      drawn = true;
      faded = faded && model->fade > kSeeThrough;
    }
  }
  return drawn && faded;
}

// Works in camera space, where z points forward. With a 60 degree field of view `up` is about
// 0.52, so at 10 units ahead a point may lie 5.2 above or below the centre.
bool inPicture(const Camera& camera, const Transform& eye, Vec3 point, float aspect) {
  const Vec3 local = glm::inverse(eye.rotation()) * (point - eye.position());
  if (local.z <= camera.nearClip) return false;
  const float up = std::tan(glm::radians(camera.fieldOfView) * 0.5f) * kFrameShare;
  return std::fabs(local.y) <= local.z * up && std::fabs(local.x) <= local.z * up * aspect;
}

bool unhidden(const Vec3& eye, const Vec3& point) {
  const Vec3 toPoint = point - eye;
  const float reach = glm::length(toPoint);
  if (reach < 1e-3f) return true;
  const auto hits = engine().service<PhysicsWorld>().raycastAll(eye, toPoint, reach);
  return std::all_of(hits.begin(), hits.end(), [](const RayHit& h) { return seeThrough(*h.collider->gameObject()); });
}
}  // namespace

std::vector<std::string> guidesInSight(const GameObject& cameraObject, float aspect) {
  std::vector<std::string> seen;
  const Camera* camera = cameraObject.getComponent<Camera>();
  if (!camera || !cameraObject.activeInHierarchy()) return seen;
  std::vector<Mark> marks;
  for (Scene* scene : {&engine().activeScene(), &engine().keepAliveScene()})
    for (const auto& root : scene->roots()) collectGuides(*root, nullptr, marks);
  const Transform& eye = cameraObject.transform();
  for (const Mark& m : marks) {
    // One visible point is enough, so further points of a guide already found cost no ray.
    if (std::find(seen.begin(), seen.end(), m.guide->name()) != seen.end()) continue;
    if (inPicture(*camera, eye, m.at, aspect) && unhidden(eye.position(), m.at)) seen.push_back(m.guide->name());
  }
  return seen;
}

}  // namespace hd
