#pragma once
// The view and projection of the camera the scene is drawn from (hd::Camera::main()). The
// engine's world is left-handed (x right, y up, z forward); the view flips z so that GL's
// right-handed eye space keeps "right" on the right of the screen.
#include <optional>

#include <glm/glm.hpp>

namespace hd {
class Camera;
}

namespace hd::platform {

struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec4 background{0.53f, 0.72f, 0.90f, 1.0f};
  float farClip = 1000.0f;
  bool orthographic = false;
  bool hasCamera = false;  // false: no camera, only the background is drawn
};

// `aspect` is width over height of the drawn area.
CameraView cameraView(const Camera* camera, float aspect);
// The plane through the eye square to its axis, as (normal, offset): dot(xyz, p) + w is how far
// ahead of the eye the point p lies.
glm::vec4 depthPlaneOf(const CameraView& view);
// Whether any of the sphere can be in the view (it may still be hidden behind something).
bool sphereInView(const CameraView& view, glm::vec3 centre, float radius);
// A world point in window pixels (x right, y down); nullopt when it is behind the eye.
std::optional<glm::vec2> projectToPixels(const CameraView& view, glm::vec3 world, glm::vec2 viewport);

}  // namespace hd::platform
