#pragma once
// The sun's shadow map: a square depth texture with its framebuffer, read with hardware depth
// compares and linear filtering (each lookup blends a 2x2 of compares).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/gl/gl_api.hpp"

namespace hd::platform {

// Mixes `n` bytes into `key` (FNV-1a): what the casters put in a kept map is told by such a key.
inline void mixIntoKey(std::uint64_t& key, const void* bytes, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < n; ++i) key = (key ^ b[i]) * 1099511628211ull;
}
inline constexpr std::uint64_t kEmptyKey = 1469598103934665603ull;

// A rectangle of the map's texels, x in [x0, x1) and y in [y0, y1).
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x0 >= x1 || y0 >= y1; }
  bool overlaps(const TexelRect& other) const {
    return !empty() && !other.empty() && x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
  }
  // The smallest rectangle holding both (an empty one adds nothing).
  TexelRect united(const TexelRect& other) const;
  TexelRect clippedTo(int size) const;
};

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
  // The same for the texels of `only`: what is drawn until endDrawing() lands only there.
  void beginDrawing(const TexelRect& only);
  void endDrawing();

 private:
  GLuint texture_ = 0, framebuffer_ = 0;
  int size_ = 0;
};

}  // namespace hd::platform
