/*
 * Hands its own object to the engine's keep-alive call when the component starts.
 */
#include "frontend/DontDestroy.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

void DontDestroy::start() { hd::engine().dontDestroyOnLoad(gameObject()); }

void DontDestroy::reflect() { hd::TypeRegistry::global().add<DontDestroy>("DontDestroy").base<hd::Component>(); }
