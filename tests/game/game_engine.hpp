#pragma once
// A fresh engine with the game's types and content registered, as the runner prepares one,
// for tests that load the real scenes.
#include <memory>

#include "engine/core/engine.hpp"
#include "game/game_setup.hpp"
#include "engine/modules/engine_modules.hpp"

namespace game::test {

enum class Services { None, BootLeftovers };

// `BootLeftovers`: the keep-alive objects the boot scene would have left (ads, analytics).
inline std::unique_ptr<hd::Engine> freshGameEngine(Services services) {
  registerGameTypes();
  hd::resetProcessState();
  hd::EngineConfig cfg;
  cfg.echoLogToStderr = false;
  auto engine = hd::makeEngine(cfg);
  prepareEngine(*engine);
  if (services == Services::BootLeftovers) addServiceObjects(*engine);
  return engine;
}

}  // namespace game::test
