#pragma once
// A view into the scene. The renderer draws from Camera::main(); follow cameras move the
// object, not this component.
#include "engine/core/component.hpp"
#include "engine/ui/color.hpp"

namespace hd {

class Engine;

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  float fieldOfView = 60;  // vertical, degrees
  float depth = 0;         // the highest depth is the main camera
  Color background{0.53f, 0.72f, 0.90f, 1.0f};
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  float nearClip = 0.3f;
  float farClip = 1000;

  // The enabled camera on an active object with the highest depth (ties: the first in
  // scene order), or nullptr when there is none or no engine is running.
  static Camera* main();

 private:
  Engine* engine_;  // the engine running when it was made: main() looks at that engine's cameras only
};

}  // namespace hd
