/*
 * Looks up prefab builders by name and runs them to create object trees, logging an unknown name
 * or a failed build.
 */
#include "engine/core/resources.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace hd {

Prefab Resources::load(const std::string& name) {
  auto it = sources_.find(name);
  if (it == sources_.end()) {
    engine_.log().error("Resource '" + name + "' was not found");
    return {};
  }
  // Points into the map, whose nodes do not move when other prefabs are registered.
  return Prefab{name, &it->second};
}

GameObject* Resources::instantiate(const Prefab& prefab, GameObject* parent) {
  if (!prefab) return nullptr;
  std::string error;
  GameObject* root = nullptr;
  {
    Engine::BuildScope scope(engine_);
    root = (*prefab.source)(engine_, parent, error);
  }
  if (!root) {
    engine_.log().error("Resource '" + prefab.name + "' could not be instantiated: " + error);
    return nullptr;
  }
  // Runs after the build scope has closed, and only when the builder returned a root.
  engine_.activateTree(*root);
  return root;
}

}  // namespace hd
