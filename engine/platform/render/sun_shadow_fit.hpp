#pragma once
// Where the sun's shadow map lies: an orthographic view along the sunlight over a circle of the
// ground around what the camera looks at (the player in the follow view), as wide as the view
// there needs and no wider, so nearby shadows stay sharp. The circle moves in whole texels,
// so shadow edges do not crawl as the camera glides.
#include <optional>

#include <glm/glm.hpp>

namespace hd::platform {

struct CameraView;

struct SunShadowFit {
  glm::mat4 viewProjection{1.0f};  // world to the map's clip space
  glm::mat4 worldToMap{1.0f};      // world to map texture coordinates and depth, all 0..1
  glm::vec3 centre{0.0f};
  float radius = 0.0f;             // metres covered either side of the centre
  float texelMetres = 0.0f;        // one map texel on the ground

  // Whether an instance of a unit mesh (at most 1 across and 2 tall, centred) placed by `model`
  // can reach the map's square; one wholly beside it casts nowhere the map covers.
  bool reaches(const glm::mat4& model) const;
};

inline constexpr float kShadowSmallestRadius = 24.0f;
inline constexpr float kShadowLargestRadius = 64.0f;
// The map's centre moves in steps of this many texels (a thirty-second of its width): the
// covered circle is wide enough for the focus to stand anywhere in a step.
inline constexpr int kShadowStepTexels = 32;

// `lightDirection` is the way the sunlight travels; `mapSize` the map's texels across;
// `player`, where the walking character stands, is the focus while it is near and in view.
SunShadowFit fitSunShadow(const CameraView& view, glm::vec3 lightDirection, int mapSize,
                          std::optional<glm::vec3> player = std::nullopt);

}  // namespace hd::platform
