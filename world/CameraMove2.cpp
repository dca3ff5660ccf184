/*
 * Eases an orbit step and the main camera's field of view towards goals chosen by the touch count,
 * then turns this object round the vehicle by that step. The step x carries over from frame to
 * frame, so the push of a drag fades gradually after release instead of stopping dead.
 */
#include "world/CameraMove2.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/camera.hpp"

namespace {
constexpr float kDragClamp = 2.0f;
// At the default speed of 5 the resting step is 0.1 degrees per frame.
constexpr float kDriftShare = 0.02f;  // of cameraRotateSpeed, the orbit step at rest
constexpr float kNarrowView = 50.0f;
constexpr float kWideView = 60.0f;

// Because t is clamped, a very long frame lands on b instead of overshooting it.
float interpolate(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void CameraMove2::update() {
  const float dt = float(hd::engine().time().deltaTime);
  const auto& touches = hd::engine().input().touches;
  hd::Camera* view = hd::Camera::main();
  if (touches.size() == 1) {
    const hd::Touch& touch = touches.front();
    // A finger that rests without moving changes neither x nor the view, so the orbit goes on at
    // its last step.
    if (touch.moved()) {
      // At speed 5 the clamped drag asks for at most 10 degrees per frame. With dt 0.02 the step
      // covers 6% of the gap, so from 0 it reaches 0.6 in the first frame.
      x = interpolate(x, std::clamp(touch.deltaPosition.x, -kDragClamp, kDragClamp) * cameraRotateSpeed, dt * 3);
      if (view) {
        // Brings a view set outside 50 to 60 back into range before easing starts from it.
        view->fieldOfView = std::clamp(view->fieldOfView, kNarrowView, kWideView);
        view->fieldOfView = interpolate(view->fieldOfView, kNarrowView, dt);
      }
    }
  } else {
    // Two fingers are no drag: the camera drifts as when nobody touches.
    x = interpolate(x, cameraRotateSpeed * kDriftShare, dt * 3);
    if (view) view->fieldOfView = interpolate(view->fieldOfView, kWideView, dt);
  }
  if (vehicleRoot) transform().rotateAround(vehicleRoot->transform().position(), hd::Vec3(0, 1, 0), x);
}

void CameraMove2::reflect() {
  hd::TypeRegistry::global()
      .add<CameraMove2>("CameraMove2")
      .base<hd::Component>()
      .field("cameraRotateSpeed", &CameraMove2::cameraRotateSpeed)
      .field("vehicleRoot", &CameraMove2::vehicleRoot)
      .field("x", &CameraMove2::x);
}
