#pragma once
// Contacts told to behaviours: both sides of a trigger touch or a collision hear of it (each
// live component of an active object, a throw logged), as the physics world reports them and as
// scripts and tests make them happen.
namespace hd {

class Collider;
class GameObject;

void reportTriggerEnter(Collider& trigger, Collider& other);
void reportTriggerExit(Collider& trigger, Collider& other);
void reportCollision(Collider& a, Collider& b);
// One side only: `o` hears that `other` left it (the other side is switching off).
void tellTriggerExit(GameObject& o, Collider& other);

}  // namespace hd
