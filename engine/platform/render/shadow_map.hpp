#pragma once
// The sun's shadow map: a square depth texture with its framebuffer, read with hardware depth
// compares and linear filtering (each lookup blends a 2x2 of compares).
#include <string>

#include <epoxy/gl.h>

namespace hd::platform {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // "" or why the map cannot be drawn into (then the scene is drawn without it).
  std::string init(int size);
  bool ready() const { return framebuffer_ != 0; }
  int size() const { return size_; }
  GLuint texture() const { return texture_; }
  // Binds the map for drawing, its viewport set and its depth cleared to "nothing in the way".
  void beginDrawing();

 private:
  GLuint texture_ = 0, framebuffer_ = 0;
  int size_ = 0;
};

}  // namespace hd::platform
