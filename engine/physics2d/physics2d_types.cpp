// Reflection entries of the 2D contact components: what content sets and scripts read, by exact name.
#include "engine/engine_types.hpp"
#include "engine/physics2d/collider_2d.hpp"
#include "engine/physics2d/rigidbody_2d.hpp"
#include "engine/type_descriptions.hpp"
#include "engine/ui/vec2_traits.hpp"

namespace hd {

// These names are what content and scripts use, so renaming one breaks them. The fields are
// written straight to the component without a range test; PhysicsWorld2D compares them with the
// fixture's ShapeKey at its next reconcile and rebuilds on a difference.
void describe(TypeBuilder<Collider2D>& type) {
  type.field("size", &Collider2D::size)
      .field("radius", &Collider2D::radius)
      .field("points", &Collider2D::points)
      .field("offset", &Collider2D::offset)
      .field("isTrigger", &Collider2D::isTrigger)
      .field("friction", &Collider2D::friction)
      .field("bounciness", &Collider2D::bounciness);
  // The enum is exposed as an int, and the setter assigns only after the range test, so a refused
  // number leaves the old shape in place.
  registration::checked<Collider2D, int>(
      TypeRegistry::global(), "shape", [](const Collider2D& c) { return int(c.shape); },
      [](Collider2D& c, int s) -> std::string {
        // The bounds are the first and last enumerators: a shape added after Polygon is refused
        // until this test and its text are extended.
        if (s < int(ColliderShape2D::Box) || s > int(ColliderShape2D::Polygon))
          return "a 2D collider shape is 0 (box), 1 (circle) or 2 (polygon), got " + std::to_string(s);
        c.shape = ColliderShape2D(s);
        return {};
      });
}

// The two velocities go through the component's getters and setters; the rest are plain fields
// that reconcile copies to the Box2D body.
void describe(TypeBuilder<Rigidbody2D>& type) {
  type.field("gravityScale", &Rigidbody2D::gravityScale)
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
      TypeRegistry::global(), "bodyType", [](const Rigidbody2D& b) { return int(b.bodyType); },
      [](Rigidbody2D& b, int t) -> std::string {
        // Relies on Dynamic being the lowest enumerator and Static the highest.
        if (t < int(BodyType2D::Dynamic) || t > int(BodyType2D::Static))
          return "a 2D body type is 0 (dynamic), 1 (kinematic) or 2 (static), got " + std::to_string(t);
        b.bodyType = BodyType2D(t);
        return {};
      });
}

}  // namespace hd
