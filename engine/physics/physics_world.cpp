#include "engine/physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collider.hpp"

namespace hd {

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

PhysicsWorld::PhysicsWorld(Log&) : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
Vec3 PhysicsWorld::gravity() const { return Vec3(0, -9.81f, 0); }
void PhysicsWorld::setGravity(Vec3) {}
void PhysicsWorld::step(double) {}
void PhysicsWorld::setLayerCollision(int, int, bool) {}
bool PhysicsWorld::layersCollide(int, int) const { return true; }
void PhysicsWorld::ignoreCollision(Collider&, Collider&, bool) {}
bool PhysicsWorld::isIgnoring(const Collider&, const Collider&) const { return false; }
std::optional<RayHit> PhysicsWorld::raycast(Vec3, Vec3, float, bool) const { return std::nullopt; }
bool PhysicsWorld::overlapping(const Collider&, const Collider&) const { return false; }
void PhysicsWorld::addCollider(Collider&) {}
void PhysicsWorld::removeCollider(Collider&) {}
btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return impl_->world; }

}  // namespace hd
