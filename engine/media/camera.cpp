#include "engine/media/camera.hpp"

#include "engine/core/engine.hpp"

namespace hd {

Camera* Camera::main() {
  if (!Engine::exists()) return nullptr;
  Camera* best = nullptr;
  engine().forEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
      auto* cam = dynamic_cast<Camera*>(c.get());
      if (cam && cam->enabled() && (!best || cam->depth > best->depth)) best = cam;
    }
  });
  return best;
}

}  // namespace hd
