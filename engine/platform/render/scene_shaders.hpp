#pragma once
// The scene's shaders: instanced unit meshes lit by the sun (with its shadow map) and a
// sky/ground ambient, a touch of specular, distance fog into the camera's background; the
// depth-only variant of the same vertex shader for the shadow pass (HD_DEPTH_ONLY); and the
// soft contact discs under characters. Written for 3.3 core and ES 3.0 alike.
#include <string>

#include "engine/platform/render/sun_light_shader.hpp"

namespace hd::platform::shaders {

inline constexpr const char* kDepthOnlyDefine = "#define HD_DEPTH_ONLY\n";

// The vertex shader in two parts, the shared light between them (sun_light_shader.hpp).
inline constexpr const char* kSceneVertexHead = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aNormalScale;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
#ifndef HD_DEPTH_ONLY
uniform mat4 uWorldToShadow;
uniform float uShadowNormalOffset;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
uniform vec4 uDepthPlane;
uniform int uTwoSided;
// One colour and one "unlit" for the whole instance: nothing to interpolate per pixel.
flat out vec4 vColor;
flat out float vUnlit;
out float vHeight;
#endif
)";

inline constexpr const char* kSceneVertexBody = R"(
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
#ifndef HD_DEPTH_ONLY
  vec3 n = normalize(mat3(model) * (aNormal * aNormalScale.xyz));
  // A two-sided face is lit on the side the eye sees; a flat face shows one side whole.
  if (uTwoSided == 1 && dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
  // Looked up a little off the surface, so it does not shadow itself.
  vec3 shadowCoord = (uWorldToShadow * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
  sunLightAt(world.xyz, n, 0.12, shadowCoord);
  vColor = aColor;
  vUnlit = aNormalScale.w;
  vHeight = aPosition.y + 0.5;
#endif
}
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

inline constexpr const char* kSceneFragmentHead = R"(#version 330 core
flat in vec4 vColor;
flat in float vUnlit;
in float vHeight;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uFadeUp;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
layout(location = 0) out vec4 fragColor;
)";

inline constexpr const char* kSceneFragmentBody = R"(
void main() {
  vec3 colour = fogged(mix(sunLit(vColor.rgb), vColor.rgb, vUnlit));
  float alpha = vColor.a;
  if (uFadeUp == 1) alpha *= clamp(1.0 - vHeight, 0.0, 1.0);
  fragColor = vec4(min(colour, vec3(1.0)), alpha);
}
)";

// Contact shadows: the unit plane (x-z, 1 across) under a character, dark in the middle and
// fading to nothing at its rim.
inline constexpr const char* kContactVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vDarkness;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vLocal = aPosition.xz * 2.0;
  vDarkness = aColor.a;
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kContactFragment = R"(#version 330 core
in vec2 vLocal;
in float vDarkness;
layout(location = 0) out vec4 fragColor;
void main() {
  float r = dot(vLocal, vLocal);
  if (r >= 1.0) discard;
  float soft = 1.0 - r;
  fragColor = vec4(0.0, 0.0, 0.0, vDarkness * soft * soft);
}
)";

inline std::string sceneVertex() { return withSunLight(kSceneVertexHead, kSunLightVertex, kSceneVertexBody); }
// The depth-only pass needs none of the light (built with HD_DEPTH_ONLY).
inline std::string sceneDepthVertex() { return std::string(kSceneVertexHead) + kSceneVertexBody; }
inline std::string sceneFragment() { return withSunLight(kSceneFragmentHead, kSunLightFragment, kSceneFragmentBody); }

}  // namespace hd::platform::shaders
