#pragma once
// The models' shaders: skinned or rigid parts, base colour times texture, lit as the primitive
// shapes are (the sun through its shadow map, sky/ground ambient, distance fog), the highlight
// stronger on smooth materials; and the depth-only variant of the vertex shader for the shadow
// pass (HD_DEPTH_ONLY). Written for 3.3 core and ES 3.0 alike.
//
// A skinned instance's joints are a uniform array, three vectors per joint (the rows of its 3x4
// matrix). 64 joints take 192 of the 256 vectors ES 3.0 promises a vertex shader; the rest need
// 20. A software renderer fetches from a uniform array far faster than from a texture.
#include <string>

#include "engine/platform/render/sun_light_shader.hpp"

namespace hd::platform::shaders {

inline constexpr const char* kModelVertexHead = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uvec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform int uSkinned;
uniform vec4 uJointRows[192];
#ifndef HD_DEPTH_ONLY
uniform vec3 uNormalScale;
uniform mat4 uWorldToShadow;
uniform float uShadowNormalOffset;
uniform float uShine;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
uniform vec4 uDepthPlane;
out vec2 vUv;
#endif
)";

inline constexpr const char* kModelVertexBody = R"(
mat4 joint(uint j) {
  int x = int(min(j, 63u)) * 3;
  vec4 r0 = uJointRows[x];
  vec4 r1 = uJointRows[x + 1];
  vec4 r2 = uJointRows[x + 2];
  return mat4(vec4(r0.x, r1.x, r2.x, 0.0), vec4(r0.y, r1.y, r2.y, 0.0), vec4(r0.z, r1.z, r2.z, 0.0),
              vec4(r0.w, r1.w, r2.w, 1.0));
}
void main() {
  vec4 local = vec4(aPosition, 1.0);
  vec3 normal = aNormal;
  if (uSkinned == 1) {
    mat4 skin = aWeights.x * joint(aJoints.x) + aWeights.y * joint(aJoints.y) + aWeights.z * joint(aJoints.z) +
                aWeights.w * joint(aJoints.w);
    local = skin * local;
    normal = mat3(skin) * normal;
  }
  vec4 world = uModel * local;
  gl_Position = uViewProjection * world;
#ifndef HD_DEPTH_ONLY
  vec3 n = normalize(mat3(uModel) * (normal * uNormalScale));
  vec3 shadowCoord = (uWorldToShadow * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
  sunLightAt(world.xyz, n, uShine, shadowCoord);
  vUv = aUv;
#endif
}
)";

inline constexpr const char* kModelDepthOnlyDefine = "#define HD_DEPTH_ONLY\n";

inline constexpr const char* kModelDepthFragment = R"(#version 330 core
void main() {}
)";

inline constexpr const char* kModelFragmentHead = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec4 uBaseColor;
uniform float uOpacity;  // below 1 only for a model a camera fades
uniform vec3 uFogColor;
uniform vec2 uFogRange;
layout(location = 0) out vec4 fragColor;
)";

inline constexpr const char* kModelFragmentBody = R"(
void main() {
  vec3 albedo = uBaseColor.rgb * texture(uTexture, vUv).rgb;
  fragColor = vec4(min(fogged(sunLit(albedo)), vec3(1.0)), uOpacity);
}
)";

inline std::string modelVertex() { return withSunLight(kModelVertexHead, kSunLightVertex, kModelVertexBody); }
inline std::string modelDepthVertex() { return std::string(kModelVertexHead) + kModelVertexBody; }
inline std::string modelFragment() { return withSunLight(kModelFragmentHead, kSunLightFragment, kModelFragmentBody); }

}  // namespace hd::platform::shaders
