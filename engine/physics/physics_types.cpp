// Reflection entries of the 3D physics components: what content sets and scripts read, by exact name.
#include "engine/engine_types.hpp"
#include "engine/physics/character_motor.hpp"
#include "engine/physics/collider.hpp"
#include "engine/type_descriptions.hpp"

namespace hd {

// No size is checked here. When the collider is built, the half sides of a box and the radius of a
// sphere or capsule are raised to at least 0.005, and a capsule lower than its own diameter
// becomes a ball.
void describe(TypeBuilder<Collider>& type) {
  type.field("isTrigger", &Collider::isTrigger)
      .field("center", &Collider::center)
      .field("size", &Collider::size)
      .field("radius", &Collider::radius)
      .field("height", &Collider::height);
  // The enum is exposed as an int, so its setter has to guard the cast. An empty string means
  // accepted; any other text is the error.
  registration::checked<Collider, int>(
      TypeRegistry::global(), "shape", [](const Collider& c) { return int(c.shape); },
      [](Collider& c, int s) -> std::string {
        // For example, 3 gives the message and leaves the old shape in place.
        if (s < int(ColliderShape::Box) || s > int(ColliderShape::Capsule))
          return "a collider shape is 0 (box), 1 (sphere) or 2 (capsule), got " + std::to_string(s);
        c.shape = ColliderShape(s);
        return {};
      });
}

// The world reads isKinematic again before each step, but mass only while building the body.
void describe(TypeBuilder<Rigidbody>& type) {
  type.field("isKinematic", &Rigidbody::isKinematic)
      .field("useGravity", &Rigidbody::useGravity)
      .field("mass", &Rigidbody::mass);
}

void describe(TypeBuilder<CharacterMotor>& type) {
  type.field("controls", &CharacterMotor::controls)
      .field("speed", &CharacterMotor::speed)
      .field("turnSpeed", &CharacterMotor::turnSpeed)
      .field("stepHeight", &CharacterMotor::stepHeight)
      .field("maxSlope", &CharacterMotor::maxSlope)
      .field("gravity", &CharacterMotor::gravity)
      .property<bool>("grounded", [](const CharacterMotor& m) { return m.grounded(); },
                      [](CharacterMotor&, bool) {});  // read-only: the motor sets it
}

}  // namespace hd
