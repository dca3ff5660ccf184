#include "engine/engine_types.hpp"

#include "engine/vehicle/vehicle_controller.hpp"

#include "engine/core/component.hpp"
#include "engine/physics/collider.hpp"

namespace hd {

void registerComponentBase(TypeRegistry& registry) {
  if (registry.find<Component>()) return;
  registry.add<Component>("Component")
      .property<bool>("enabled", [](const Component& c) { return c.enabled(); },
                      [](Component& c, bool on) { c.setEnabled(on); });
  // Abstract: content names a concrete class.
  registration::infoOf<Component>(registry).create = nullptr;
}

namespace {
void registerPhysicsTypes(TypeRegistry& registry) {
  if (registry.find<Collider>()) return;
  registry.add<Collider>("Collider").base<Component>()
      .field("isTrigger", &Collider::isTrigger)
      .field("center", &Collider::center)
      .field("size", &Collider::size)
      .field("radius", &Collider::radius)
      .field("height", &Collider::height);
  registration::checked<Collider, int>(
      registry, "shape", [](const Collider& c) { return int(c.shape); },
      [](Collider& c, int s) -> std::string {
        if (s < int(ColliderShape::Box) || s > int(ColliderShape::Capsule))
          return "a collider shape is 0 (box), 1 (sphere) or 2 (capsule), got " + std::to_string(s);
        c.shape = ColliderShape(s);
        return {};
      });
  registry.add<Rigidbody>("Rigidbody").base<Component>()
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("useGravity", &Rigidbody::useGravity)
      .field("mass", &Rigidbody::mass);
}
}  // namespace

void registerEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry& registry = TypeRegistry::global();
  registerComponentBase(registry);
  registerUiTypes(registry);
  registerMediaTypes(registry);
  registerPhysicsTypes(registry);
  registerVehicleTypes();
}

}  // namespace hd
