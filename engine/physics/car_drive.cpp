// Cars on ray-cast wheels: four wheels under the collider's box, driven from the driving
// controls while the car's controller is enabled. A car whose controller is off (or whose
// body is kinematic) is parked: it is not simulated and stays exactly where it was put.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_internal.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

namespace hd {

using physics::Entry;

namespace {

// Wheel rays see the ground and other bodies, never their own car, the walker or triggers.
struct WheelRays : btVehicleRaycaster {
  WheelRays(const PhysicsWorld::Impl& w, const Entry& car) : world(w), self(car) {}
  const PhysicsWorld::Impl& world;
  const Entry& self;

  struct Probe : btCollisionWorld::ClosestRayResultCallback {
    Probe(const WheelRays& r, const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b), rays(r) {
      m_collisionFilterGroup = physics::kBody;
      m_collisionFilterMask = physics::kScenery | physics::kBody;
    }
    const WheelRays& rays;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return rays.world.queryAccepts(rays.self, *proxy, m_collisionFilterMask);
    }
  };

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    Probe probe(*this, from, to);
    world.world.rayTest(from, to, probe);
    if (!probe.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(probe.m_collisionObject);
    if (!body || !body->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = probe.m_hitPointWorld;
    result.m_hitNormalInWorld = probe.m_hitNormalWorld.normalized();
    result.m_distFraction = probe.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }
};

}  // namespace

bool PhysicsWorld::Impl::carShouldSimulate(const Entry& e) const {
  const auto* kit = e.object->getComponent<VehicleController>();
  const auto* rb = e.object->getComponent<Rigidbody>();
  return kit && kit->isActiveAndEnabled() && !(rb && rb->isKinematic);
}

void PhysicsWorld::Impl::buildCar(Entry& e) {
  auto* kit = e.object->getComponent<VehicleController>();
  btRigidBody* chassis = e.rigid();
  e.raycaster = std::make_unique<WheelRays>(*this, e);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = 30.0f;
  tuning.m_suspensionCompression = 4.4f;
  tuning.m_suspensionDamping = 2.3f;
  tuning.m_maxSuspensionTravelCm = 40.0f;
  tuning.m_frictionSlip = 2.5f;
  e.vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, e.raycaster.get());
  e.vehicle->setCoordinateSystem(0, 1, 2);
  const Collider& c = *e.collider;
  const float radius = kit ? kit->wheelRadius : 0.38f;
  const float halfWidth = std::max(c.size.x * 0.5f - 0.15f, 0.3f);
  const float halfLength = std::max(c.size.z * 0.5f - 0.7f, 0.5f);
  const float attach = c.center.y - c.size.y * 0.5f + radius + 0.1f;  // a little above the wheel's top
  const float rest = 0.25f;
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const btVector3 at((i % 2 ? 1 : -1) * halfWidth, attach, (front ? 1 : -1) * halfLength);
    btWheelInfo& w = e.vehicle->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), rest, radius, tuning, front);
    w.m_rollInfluence = 0.1f;
  }
}

void PhysicsWorld::Impl::driveCar(Entry& e, float /*dt*/) {
  auto* kit = e.object->getComponent<VehicleController>();
  if (!kit || !e.vehicle) return;
  const InputState& in = engine().input();
  const bool listening = !kit->controls || kit->controls->activeInHierarchy();
  const float throttle = listening ? std::clamp(in.throttle, -1.0f, 1.0f) : 0.0f;
  const float steer = listening ? std::clamp(in.steer, -1.0f, 1.0f) : 0.0f;
  const bool brake = listening && in.brake;
  kit->throttle = throttle;
  kit->steer = steer;

  btRigidBody* chassis = e.rigid();
  const btVector3 ahead = chassis->getWorldTransform().getBasis().getColumn(2);
  const float speed = float(chassis->getLinearVelocity().dot(ahead));
  kit->forwardSpeed_ = speed;

  float force = 0, braking = kit->brakeForce * 0.05f;  // rolls to a stop when let go
  if (brake || (throttle > 0 && speed < -0.5f) || (throttle < 0 && speed > 0.5f)) {
    braking = kit->brakeForce;
  } else if (throttle > 0 && speed < kit->maxSpeed) {
    force = kit->engineForce * throttle;
  } else if (throttle < 0 && speed > -kit->maxSpeed * 0.4f) {
    force = kit->engineForce * throttle * 0.6f;
  }
  // Less lock at speed, so a full turn at top speed does not spin the car.
  const float lock = kit->maxSteerAngle / (1.0f + std::fabs(speed) / 12.0f);
  const float angle = glm::radians(steer * lock);
  for (int i = 0; i < e.vehicle->getNumWheels(); ++i) {
    e.vehicle->applyEngineForce(force, i);
    e.vehicle->setBrake(braking, i);
    if (i < 2) e.vehicle->setSteeringValue(angle, i);
  }
}

}  // namespace hd
