#include "engine/engine_types.hpp"

#include "engine/vehicle/driving_controls.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

#include "engine/core/component.hpp"
#include "engine/physics/character_motor.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics2d/collider_2d.hpp"
#include "engine/physics2d/rigidbody_2d.hpp"
#include "engine/ui/vec2_traits.hpp"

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
  registry.add<CharacterMotor>("CharacterMotor").base<Component>()
      .field("controls", &CharacterMotor::controls)
      .field("speed", &CharacterMotor::speed)
      .field("turnSpeed", &CharacterMotor::turnSpeed)
      .field("stepHeight", &CharacterMotor::stepHeight)
      .field("maxSlope", &CharacterMotor::maxSlope)
      .field("gravity", &CharacterMotor::gravity)
      .property<bool>("grounded", [](const CharacterMotor& m) { return m.grounded(); },
                      [](CharacterMotor&, bool) {});  // read-only: the motor sets it
}

void registerPhysics2dTypes(TypeRegistry& registry) {
  if (registry.find<Collider2D>()) return;
  registry.add<Collider2D>("Collider2D").base<Component>()
      .field("size", &Collider2D::size)
      .field("radius", &Collider2D::radius)
      .field("points", &Collider2D::points)
      .field("offset", &Collider2D::offset)
      .field("isTrigger", &Collider2D::isTrigger)
      .field("friction", &Collider2D::friction)
      .field("bounciness", &Collider2D::bounciness);
  registration::checked<Collider2D, int>(
      registry, "shape", [](const Collider2D& c) { return int(c.shape); },
      [](Collider2D& c, int s) -> std::string {
        if (s < int(ColliderShape2D::Box) || s > int(ColliderShape2D::Polygon))
          return "a 2D collider shape is 0 (box), 1 (circle) or 2 (polygon), got " + std::to_string(s);
        c.shape = ColliderShape2D(s);
        return {};
      });
  registry.add<Rigidbody2D>("Rigidbody2D").base<Component>()
      .field("gravityScale", &Rigidbody2D::gravityScale)
      .field("simulated", &Rigidbody2D::simulated)
      .field("mass", &Rigidbody2D::mass)
      .field("linearDamping", &Rigidbody2D::linearDamping)
      .field("angularDamping", &Rigidbody2D::angularDamping)
      .field("freezeRotation", &Rigidbody2D::freezeRotation)
      .property<Vec2>("velocity", [](const Rigidbody2D& b) { return b.velocity(); },
                      [](Rigidbody2D& b, Vec2 v) { b.setVelocity(v); })
      .property<float>("angularVelocity", [](const Rigidbody2D& b) { return b.angularVelocity(); },
                       [](Rigidbody2D& b, float w) { b.setAngularVelocity(w); });
  registration::checked<Rigidbody2D, int>(
      registry, "bodyType", [](const Rigidbody2D& b) { return int(b.bodyType); },
      [](Rigidbody2D& b, int t) -> std::string {
        if (t < int(BodyType2D::Dynamic) || t > int(BodyType2D::Static))
          return "a 2D body type is 0 (dynamic), 1 (kinematic) or 2 (static), got " + std::to_string(t);
        b.bodyType = BodyType2D(t);
        return {};
      });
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
  registerPhysics2dTypes(registry);
  registerVehicleTypes();
  registerDrivingControlTypes();
}

}  // namespace hd
