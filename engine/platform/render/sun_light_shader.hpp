#pragma once
// The light every lit surface of the scene shares, primitive shapes and models alike, as GLSL
// for a fragment shader to take in after its inputs: the sun through its shadow map (one
// hardware-filtered compare, faded out towards the map's edge), sky/ground ambient, a highlight,
// and distance fog into the camera's background. The shader declares vShadow, uShadowMap,
// uShadowStrength, uLightDirection, uFogColor and uFogRange.
#include <string>
#include <string_view>

namespace hd::platform::shaders {

inline constexpr std::string_view kSunLight = R"(
// How much of the sun reaches the point: one hardware-filtered compare, which blends the
// compares of the 2x2 texels around it (a software renderer pays for every further tap, and
// for both sides of a branch), faded out towards the map's edge.
float sunVisibility() {
  vec2 edge = abs(vShadow.xy - 0.5);
  float fade = smoothstep(0.42, 0.5, max(edge.x, edge.y));
  return mix(1.0, texture(uShadowMap, vShadow), uShadowStrength * (1.0 - fade));
}
// The surface's colour lit by the sky, the ground and the sun, with a highlight of `shine`.
vec3 sunLit(vec3 albedo, vec3 n, vec3 toEye, float eyeDistance, float shine) {
  float sun = max(dot(n, -uLightDirection), 0.0);
  sun *= sunVisibility();
  vec3 ambient = mix(vec3(0.36, 0.34, 0.32), vec3(0.58, 0.62, 0.68), n.y * 0.5 + 0.5);
  vec3 halfway = normalize(toEye / max(eyeDistance, 1e-4) - uLightDirection);
  // The 24th power by squaring: far cheaper than pow() on a software renderer.
  float h = max(dot(n, halfway), 0.0);
  float h4 = h * h;
  h4 *= h4;
  float h8 = h4 * h4;
  return albedo * (ambient + sun * vec3(0.60, 0.58, 0.52)) + vec3(h8 * h8 * h8 * shine * sun);
}
vec3 fogged(vec3 colour, float eyeDistance) {
  return mix(colour, uFogColor, smoothstep(uFogRange.x, uFogRange.y, eyeDistance));
}
)";

// A fragment shader of `head` (its #version line and declarations), the shared light, `body`.
inline std::string litFragment(std::string_view head, std::string_view body) {
  std::string out(head);
  out += kSunLight;
  out += body;
  return out;
}

}  // namespace hd::platform::shaders
