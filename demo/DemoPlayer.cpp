#include "demo/DemoPlayer.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/physics/collider.hpp"

namespace demo {

void DemoPlayer::onEnable() {
  hd::GameObject* self = gameObject();
  hd::engine().playerBody = [self] { return self->getComponent<hd::Collider>(); };
}

void DemoPlayer::onDisable() { hd::engine().playerBody = nullptr; }

void DemoPlayer::reflect() { hd::TypeRegistry::global().add<DemoPlayer>("DemoPlayer").base<hd::Component>(); }

}  // namespace demo
