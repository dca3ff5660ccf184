/*
 * Builds an engine and registers the add-on services on it, handing each the engine's own clock,
 * log or settings where it takes them. The engine takes ownership of each module through the
 * unique_ptr passed to install.
 */
#include "engine/modules/engine_modules.hpp"

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/analytics_sdk/analytics_service.hpp"
#include "engine/content/model_file.hpp"
#include "engine/media/model_library.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics2d/physics_world_2d.hpp"
#include "engine/toast/store_notices.hpp"
#include "engine/toast/toast.hpp"
#include "engine/tween/tween.hpp"

namespace hd {

void installEngineModules(Engine& e) {
  e.install(std::make_unique<TweenRunner>(e.time(), e.log()));
  e.install(std::make_unique<AdsService>(e.time(), e.log(), [&e](bool paused) { e.sendApplicationPause(paused); }));
  e.install(std::make_unique<PhysicsWorld>(e.log()));
  e.install(std::make_unique<PhysicsWorld2D>(e.log()));
  // Installed before StoreNotices, which is constructed with this reference.
  Toast& toast = e.install(std::make_unique<Toast>(e.time()));
  e.install(std::make_unique<StoreNotices>(e.settings(), toast));
  e.install(std::make_unique<AnalyticsService>(e.clock(), e.log()));
  e.install(std::make_unique<ModelLibrary>(
      [](const std::filesystem::path& file, ModelDetail detail) { return loadModelFile(file, detail); }, e.log()));
}

std::unique_ptr<Engine> makeEngine(EngineConfig config) {
  // The engine lives on the heap, so returning the pointer does not move it and the reference
  // captured by the ads callback stays valid.
  auto engine = std::make_unique<Engine>(std::move(config));
  installEngineModules(*engine);
  return engine;
}

}  // namespace hd
