#pragma once
// The scene's shaders: instanced unit meshes lit by the sun (with its shadow map) and a
// sky/ground ambient, a touch of specular, distance fog into the camera's background; the
// depth-only variant of the same vertex shader for the shadow pass (HD_DEPTH_ONLY); and the
// soft contact discs under characters. Written for 3.3 core and ES 3.0 alike. A variant with
// other vertex inputs (skinning) goes in the same way, behind a define of its own.
namespace hd::platform::shaders {

inline constexpr const char* kDepthOnlyDefine = "#define HD_DEPTH_ONLY\n";

inline constexpr const char* kSceneVertex = R"(#version 330 core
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
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec3 vShadow;
out float vUnlit;
out float vHeight;
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
#ifndef HD_DEPTH_ONLY
  vWorld = world.xyz;
  vNormal = mat3(model) * (aNormal * aNormalScale.xyz);
  // Looked up a little off the surface, so it does not shadow itself.
  vShadow = (uWorldToShadow * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0)).xyz;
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
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec3 vShadow;
in float vUnlit;
in float vHeight;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uTwoSided;
uniform int uFadeUp;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
layout(location = 0) out vec4 fragColor;
)";

inline constexpr const char* kSceneFragmentBody = R"(
void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = uCameraPosition - vWorld;
  float eyeDistance = length(toEye);
  if (uTwoSided == 1 && dot(n, toEye) < 0.0) n = -n;
  vec3 lit = sunLit(vColor.rgb, n, toEye, eyeDistance, 0.12);
  vec3 colour = fogged(mix(lit, vColor.rgb, vUnlit), eyeDistance);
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

}  // namespace hd::platform::shaders
