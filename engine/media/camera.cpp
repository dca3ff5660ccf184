#include "engine/media/camera.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/engine.hpp"

namespace hd {

namespace {
// Every camera in existence, so finding the main one looks at cameras only, not at every object.
std::vector<Camera*>& allCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera::Camera() : engine_(Engine::exists() ? &Engine::current() : nullptr) { allCameras().push_back(this); }

Camera::~Camera() { std::erase(allCameras(), this); }

Camera* Camera::main() {
  if (!Engine::exists()) return nullptr;
  Engine& e = engine();
  Camera* best = nullptr;
  for (Camera* cam : allCameras()) {
    if (cam->engine_ != &e || !cam->isActiveAndEnabled()) continue;
    if (!best || cam->depth > best->depth ||
        (cam->depth == best->depth && e.comesBefore(*cam->gameObject(), *best->gameObject())))
      best = cam;
  }
  return best;
}

}  // namespace hd
