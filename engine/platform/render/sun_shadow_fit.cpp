#include "engine/platform/render/sun_shadow_fit.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/render/camera_view.hpp"

namespace hd::platform {

namespace {

// How far casters above the covered circle may stand (tall buildings, trees) and still be in.
constexpr float kCasterHeadroom = 80.0f;
constexpr float kFarthestFocus = 150.0f;
constexpr float kNearestPlayer = 40.0f;  // a player farther from the eye is not what the view is about

bool inView(const CameraView& view, glm::vec3 point) {
  const glm::vec4 clip = view.viewProjection * glm::vec4(point, 1.0f);
  if (clip.w <= 1e-4f) return false;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return std::fabs(ndc.x) < 1.2f && std::fabs(ndc.y) < 1.2f;
}

// What the camera looks at: the player when near and in view, else where its centre line
// meets the ground (y = 0), else a point ahead.
glm::vec3 focusOf(const CameraView& view, std::optional<glm::vec3> player, float& distance) {
  const glm::mat4 eyeToWorld = glm::inverse(view.view);
  // The eye's -z is the camera's forward in the world (the view flips z).
  const glm::vec3 forward = glm::normalize(glm::vec3(eyeToWorld * glm::vec4(0, 0, -1, 0)));
  if (player) {
    const glm::vec3 toPlayer = *player - view.position;
    distance = glm::dot(toPlayer, forward);
    if (glm::length(toPlayer) < kNearestPlayer && inView(view, *player)) return *player;
  }
  distance = kShadowSmallestRadius;
  if (forward.y < -0.05f) distance = std::clamp(view.position.y / -forward.y, 0.0f, kFarthestFocus);
  return view.position + forward * distance;
}

// Half the view's width at `distance`: the ground to be covered around the focus.
float halfWidthAt(const CameraView& view, float distance) {
  if (view.orthographic) return 1.0f / std::max(std::fabs(view.projection[0][0]), 1e-6f);
  return distance / std::max(std::fabs(view.projection[0][0]), 1e-6f);
}

}  // namespace

bool SunShadowFit::reaches(const glm::mat4& model) const {
  // A sphere round the unit shape: half its diagonal, the capsule's height counted whole.
  const float reach = 0.5f * glm::length(glm::vec3(model[0])) + glm::length(glm::vec3(model[1])) +
                      0.5f * glm::length(glm::vec3(model[2]));
  const glm::vec3 centre = glm::vec3(worldToMap * model[3]);
  const float margin = reach / std::max(2.0f * radius, 1e-6f);
  return centre.x > -margin && centre.x < 1.0f + margin && centre.y > -margin && centre.y < 1.0f + margin;
}

SunShadowFit fitSunShadow(const CameraView& view, glm::vec3 lightDirection, int mapSize,
                          std::optional<glm::vec3> player) {
  SunShadowFit fit;
  float distance = 0;
  const glm::vec3 focus = focusOf(view, player, distance);
  // Wider than the view at the focus, since the ground beyond it is in view too.
  const float wanted = std::max(halfWidthAt(view, distance) * 1.6f, distance * 0.9f);
  // In steps, so the radius (and so the texel size) changes seldom.
  const float radius = std::clamp(std::ceil(wanted / 4.0f) * 4.0f, kShadowSmallestRadius, kShadowLargestRadius);
  const glm::vec3 light = glm::normalize(lightDirection);
  const glm::vec3 up = std::fabs(light.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Snapped in the sun's own frame to steps of whole texels, so shadow edges do not crawl and
  // the map stays put (and is kept from frame to frame) while the focus moves within a step.
  const glm::mat4 sunFrame = glm::lookAt(glm::vec3(0.0f), light, up);
  const float texel = 2.0f * radius / float(std::max(mapSize, 1));
  const float step = texel * float(kShadowStepTexels);
  glm::vec3 inSun = glm::vec3(sunFrame * glm::vec4(focus, 1.0f));
  inSun.x = std::floor(inSun.x / step) * step;
  inSun.y = std::floor(inSun.y / step) * step;
  const glm::vec3 centre = glm::vec3(glm::inverse(sunFrame) * glm::vec4(inSun, 1.0f));

  const float back = radius + kCasterHeadroom;
  const glm::mat4 lightView = glm::lookAt(centre - light * back, centre, up);
  const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius);
  fit.viewProjection = projection * lightView;
  const glm::mat4 toUnit = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  fit.worldToMap = toUnit * fit.viewProjection;
  fit.centre = centre;
  fit.radius = radius;
  fit.texelMetres = texel;
  return fit;
}

}  // namespace hd::platform
