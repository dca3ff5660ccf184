#include "engine/media/mesh_renderer.hpp"

namespace hd {

bool MeshRenderer::knownShape(std::string_view name) {
  for (std::string_view s : {"box", "sphere", "capsule", "cylinder", "plane", "quad", "none"})
    if (s == name) return true;
  return false;
}

}  // namespace hd
