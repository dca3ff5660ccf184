#pragma once
// The engine's modules beyond the core, installed in one place: the tween runner, the sandbox ad
// network, the 3D and 2D physics worlds (stepped in that order), the toast and its store
// notices, the analytics stand-in and the model library. Every engine that runs the game gets them through here.
#include <memory>

#include "engine/core/engine.hpp"

namespace hd {

void installEngineModules(Engine& engine);
// A new engine with every module installed.
std::unique_ptr<Engine> makeEngine(EngineConfig config = {});

}  // namespace hd
