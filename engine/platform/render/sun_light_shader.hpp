#pragma once
// The light every lit surface of the scene shares, primitive shapes and models alike. What
// varies slowly across a surface is worked out per vertex (sky/ground ambient, the sun's angle,
// the highlight, the depth fog goes by); per pixel are only the sun's shadow map (one
// hardware-filtered compare, faded out towards the map's edge) and the sums. A software
// renderer pays for every instruction of every pixel, and these surfaces are flat or small.
//
// The vertex shader takes kSunLightVertex after its declarations and calls sunLightAt(); it
// declares uLightDirection, uCameraPosition and uDepthPlane. The fragment shader takes
// kSunLightFragment after its declarations; it declares uShadowMap, uShadowStrength,
// uFogColor and uFogRange.
#include <string>
#include <string_view>

namespace hd::platform::shaders {

inline constexpr std::string_view kSunLightVertex = R"(
out vec3 vShadow;
out vec3 vLight;      // x: sky (1) or ground (0) ambient, y: the sun's angle, z: the highlight
out float vFogDepth;  // along the camera's axis: exact across a face, unlike the distance
void sunLightAt(vec3 world, vec3 n, float shine, vec3 shadowCoord) {
  vec3 toEye = uCameraPosition - world;
  float sun = max(dot(n, -uLightDirection), 0.0);
  vec3 halfway = normalize(normalize(toEye) - uLightDirection);
  // The 24th power by squaring: far cheaper than pow().
  float h = max(dot(n, halfway), 0.0);
  float h4 = h * h;
  h4 *= h4;
  float h8 = h4 * h4;
  vLight = vec3(n.y * 0.5 + 0.5, sun, h8 * h8 * h8 * shine * sun);
  vShadow = shadowCoord;
  vFogDepth = dot(uDepthPlane.xyz, world) + uDepthPlane.w;
}
)";

inline constexpr std::string_view kSunLightFragment = R"(
in vec3 vShadow;
in vec3 vLight;
in float vFogDepth;
// How much of the sun reaches the point: one hardware-filtered compare, which blends the
// compares of the 2x2 texels around it, faded out towards the map's edge.
float sunVisibility() {
  vec2 edge = abs(vShadow.xy - 0.5);
  float fade = smoothstep(0.42, 0.5, max(edge.x, edge.y));
  return mix(1.0, texture(uShadowMap, vShadow), uShadowStrength * (1.0 - fade));
}
vec3 sunLit(vec3 albedo) {
  float sun = vLight.y * sunVisibility();
  vec3 ambient = mix(vec3(0.36, 0.34, 0.32), vec3(0.58, 0.62, 0.68), vLight.x);
  return albedo * (ambient + sun * vec3(0.60, 0.58, 0.52)) + vec3(vLight.z * sun);
}
vec3 fogged(vec3 colour) {
  return mix(colour, uFogColor, smoothstep(uFogRange.x, uFogRange.y, vFogDepth));
}
)";

// A shader of `head` (its #version line and declarations), the shared light, `body`.
inline std::string withSunLight(std::string_view head, std::string_view light, std::string_view body) {
  std::string out(head);
  out += light;
  out += body;
  return out;
}

}  // namespace hd::platform::shaders
