#pragma once
// A small world for physics tests: a floor, helpers to place boxes, volumes, walkers and
// cars, and a recorder of the contacts each object hears.
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/character_motor.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {

// Writes "<object>.enter:<other>", ".exit:" and ".hit:" lines into calls().
class ContactRecorder : public Component {
 public:
  void onTriggerEnter(Collider& o) override { note("enter", o); }
  void onTriggerExit(Collider& o) override { note("exit", o); }
  void onCollisionEnter(Collider& o) override { note("hit", o); }

 private:
  void note(const char* what, Collider& o) {
    calls().push_back(gameObject()->name() + "." + what + ":" + o.gameObject()->name());
  }
};

class PhysicsTest : public EngineTest {
 protected:
  GameObject* box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
    GameObject* o = e().createObject(name);
    o->transform().setPosition(pos);
    auto* c = o->addComponent<Collider>();
    c->size = size;
    c->isTrigger = trigger;
    o->addComponent<ContactRecorder>();
    return o;
  }
  GameObject* floor() { return box("Floor", Vec3(0, -0.5f, 0), Vec3(200, 1, 200)); }
  GameObject* walker(Vec3 feet) {
    GameObject* o = e().createObject("Walker");
    o->transform().setPosition(feet);
    auto* c = o->addComponent<Collider>();
    c->shape = ColliderShape::Capsule;
    c->radius = 0.4f;
    c->height = 1.8f;
    c->center = Vec3(0, 0.9f, 0);
    o->addComponent<Rigidbody>();
    o->addComponent<CharacterMotor>();
    o->addComponent<ContactRecorder>();
    return o;
  }
  GameObject* car(Vec3 pos) {
    GameObject* o = e().createObject("Car");
    o->transform().setPosition(pos);
    auto* c = o->addComponent<Collider>();
    c->size = Vec3(1.9f, 1.5f, 4.2f);
    c->center = Vec3(0, 0.8f, 0);
    o->addComponent<Rigidbody>()->mass = 1200;
    o->addComponent<VehicleController>();
    o->addComponent<ContactRecorder>();
    return o;
  }
  std::vector<std::string> heard() { return takeCalls(); }
};

}  // namespace hd::test
