#pragma once
// The vehicle kit's car controller. Enabled, it drives the car on ray-cast wheels from the
// driving controls (while `controls`, the on-screen driving controls, is on screen, or always
// when none are set); disabled, the car stands parked where it was put and does not respond.
// A kinematic Rigidbody holds the car still whatever the controls say. The physics world
// (engine/physics) runs the wheels; `throttle` and `steer` show what it applied last.
#include "engine/core/component.hpp"
#include "engine/vehicle/follow_camera.hpp"  // the kit's camera, for the kit's users

namespace hd {

class GameObject;

class VehicleController : public Component {
 public:
  GameObject* controls = nullptr;
  float throttle = 0.0f;  // -1..1, as applied at the last step
  float steer = 0.0f;     // -1..1
  float maxSpeed = 20.0f;      // metres per second forward
  float engineForce = 6000.0f; // newtons at full throttle
  float brakeForce = 300.0f;
  float maxSteerAngle = 32.0f; // degrees at the front wheels
  float wheelRadius = 0.38f;

  // Speed along the car's heading (negative in reverse), metres per second.
  float forwardSpeed() const { return forwardSpeed_; }

 private:
  friend class PhysicsWorld;
  float forwardSpeed_ = 0.0f;
};

}  // namespace hd
