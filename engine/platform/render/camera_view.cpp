/*
 * Builds the matrices for a camera once, in cameraView, and answers questions about world points
 * and spheres from the result. The other functions read only the CameraView, so it must be rebuilt
 * when the camera or the aspect changes. Without a camera the defaults come back, with identity
 * matrices and hasCamera false.
 */
#include "engine/platform/render/camera_view.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"
#include "engine/media/camera.hpp"

namespace hd::platform {

CameraView cameraView(const Camera* camera, float aspect) {
  CameraView v;
  aspect = std::max(aspect, 1e-3f);
  if (!camera || !camera->gameObject()) return v;
  const Transform& t = camera->gameObject()->transform();
  v.hasCamera = true;
  v.position = t.position();
  v.background = {camera->background.r, camera->background.g, camera->background.b, 1.0f};
  const float nearClip = std::max(camera->nearClip, 1e-3f);
  // Keeps the depth range from collapsing or turning round: near 0.3 with far 0.1 gives a far of
  // 0.6.
  v.farClip = std::max(camera->farClip, nearClip * 2);
  v.orthographic = camera->orthographic;
  // Built from position and rotation only, so a scale on the camera's object does not stretch the
  // picture.
  const glm::mat4 eyeToWorld = glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(t.rotation());
  v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(eyeToWorld);
  if (camera->orthographic) {
    const float h = std::max(camera->orthographicSize, 1e-3f);
    v.projection = glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, v.farClip);
  } else {
    const float fov = glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f));
    v.projection = glm::perspective(fov, aspect, nearClip, v.farClip);
  }
  v.viewProjection = v.projection * v.view;
  return v;
}

std::optional<glm::vec2> projectToPixels(const CameraView& view, glm::vec3 world, glm::vec2 viewport) {
  const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
  // In perspective, w is the distance ahead of the eye, so this also keeps the division below away
  // from zero.
  if (clip.w <= 1e-6f) return std::nullopt;
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // Clip space has y up and the result y down, hence the minus: in a 1280 by 720 viewport, (0,
  // 0.5) lands on (640, 180).
  return glm::vec2((ndc.x * 0.5f + 0.5f) * viewport.x, (0.5f - ndc.y * 0.5f) * viewport.y);
}

glm::vec4 depthPlaneOf(const CameraView& view) {
  // The eye looks down its -z: the view's third row, negated.
  return -glm::vec4(view.view[0][2], view.view[1][2], view.view[2][2], view.view[3][2]);
}

bool sphereInView(const CameraView& view, glm::vec3 centre, float radius) {
  const glm::mat4& m = view.viewProjection;
  const auto row = [&m](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  // The six sides of the view's box in clip space, each as w +/- x, y or z, back in the world.
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {1.0f, -1.0f}) {
      const glm::vec4 plane = row(3) + side * row(axis);
      const float length = glm::length(glm::vec3(plane));
      if (length < 1e-12f) continue;
      // Dividing by the normal's length gives a distance in world units that can be compared with
      // the radius. The test errs towards true: a sphere just outside a corner may pass all six
      // planes.
      if ((glm::dot(glm::vec3(plane), centre) + plane.w) / length < -radius) return false;
    }
  return true;
}

}  // namespace hd::platform
