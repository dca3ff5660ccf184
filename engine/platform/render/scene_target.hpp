#pragma once
// The offscreen picture the 3D view is drawn into at a fraction of the window's size (the
// render scale), then stretched over the window with linear filtering; the UI is drawn on
// top afterwards at the window's full size.
#include <string>

#include "engine/platform/gl/gl_api.hpp"

namespace hd::platform {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Binds a target of `width` x `height` for drawing (made or remade when the size changes);
  // false when the driver cannot make one, and the window stays bound.
  bool bind(int width, int height);
  // Stretches the picture over `window` (the framebuffer that was bound before) and binds it.
  void showIn(GLuint window, int windowWidth, int windowHeight);

 private:
  void release();

  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool failed_ = false;  // tried once at this size; the window is drawn into directly
};

}  // namespace hd::platform
