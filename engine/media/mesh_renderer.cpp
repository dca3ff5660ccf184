/*
 * Two name checks that keep no state: an exact, case-sensitive match against a fixed list of
 * shapes, and a substring search that ignores case.
 */
#include "engine/media/mesh_renderer.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace hd {

bool MeshRenderer::knownShape(std::string_view name) {
  for (std::string_view s : {"box", "sphere", "capsule", "cylinder", "plane", "quad", "none"})
    if (s == name) return true;
  return false;
}

bool MeshRenderer::isFootstepGuide(std::string_view objectName) {
  std::string lower(objectName);
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return lower.find("footsetp") != std::string::npos || lower.find("footstep") != std::string::npos;
}

}  // namespace hd
