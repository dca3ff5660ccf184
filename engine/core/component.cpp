/*
 * Ties a component to its engine: state changes go to the engine, which runs the hooks, and
 * handles are resolved through its component table.
 */
#include "engine/core/component.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"

namespace hd {

Component::Component() = default;

Component::~Component() {
  // Generation 0 means the component was never entered in the table, so there is no slot to give
  // back.
  if (handle_.generation != 0 && Engine::exists()) engine().componentTable().remove(handle_);
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool on) {
  // Setting the same value again must not reach the lifecycle code.
  if (enabled_ == on) return;
  enabled_ = on;
  if (Engine::exists()) engine().onEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

const TypeInfo& Component::typeInfo() const {
  if (const TypeInfo* t = TypeRegistry::global().find(std::type_index(typeid(*this)))) return *t;
  static const TypeInfo unregistered = [] {
    TypeInfo t;
    t.name = "(unregistered component)";
    return t;
  }();
  return unregistered;
}

Component* Component::fromHandle(ComponentHandle h) {
  return Engine::exists() ? engine().componentTable().get(h) : nullptr;
}

}  // namespace hd
