#pragma once
// The scene's shaders: instanced unit meshes lit by the sun and a sky/ground ambient, with
// distance fog into the camera's background. Written for 3.3 core and ES 3.0 alike.
namespace hd::platform::shaders {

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
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out float vUnlit;
out float vHeight;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(model) * (aNormal * aNormalScale.xyz);
  vColor = aColor;
  vUnlit = aNormalScale.w;
  vHeight = aPosition.y + 0.5;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in float vUnlit;
in float vHeight;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uTwoSided;
uniform int uFadeUp;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = uCameraPosition - vWorld;
  if (uTwoSided == 1 && dot(n, toEye) < 0.0) n = -n;
  float sun = max(dot(n, -uLightDirection), 0.0);
  vec3 ambient = mix(vec3(0.36, 0.34, 0.32), vec3(0.58, 0.62, 0.68), n.y * 0.5 + 0.5);
  vec3 lit = vColor.rgb * (ambient + sun * vec3(0.60, 0.58, 0.52));
  vec3 colour = mix(lit, vColor.rgb, vUnlit);
  float fog = smoothstep(uFogRange.x, uFogRange.y, length(toEye));
  colour = mix(colour, uFogColor, fog);
  float alpha = vColor.a;
  if (uFadeUp == 1) alpha *= clamp(1.0 - vHeight, 0.0, 1.0);
  fragColor = vec4(min(colour, vec3(1.0)), alpha);
}
)";

}  // namespace hd::platform::shaders
