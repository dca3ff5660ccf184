#pragma once
// Text for the 2D layer through SDL2_ttf and the bundled DejaVu fonts: measures text for the
// layout and keeps each piece drawn in one atlas texture, beside a white patch for plain
// quads, so a whole frame of widgets and labels is a handful of draws (the software renderer
// pays per draw). A full atlas starts over (or grows, while this frame's text fills most of
// it); `beforeChange` runs first so the painter can send what it queued.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/platform/gl/gl_api.hpp"
#include <glm/glm.hpp>

#include "engine/platform/ui/text_layout.hpp"

typedef struct _TTF_Font TTF_Font;

namespace hd::platform {

struct TextTexture {
  int width = 0;  // pixels
  int height = 0;
  glm::vec2 uv0{0.0f}, uv1{0.0f};  // its corners in the atlas
};

class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Opens DejaVuSans.ttf and DejaVuSans-Bold.ttf in `fontDir`; "" or what is missing.
  std::string open(const std::filesystem::path& fontDir);

  float width(const std::string& text, int pixelSize, bool bold, bool italic);
  FontMetrics metrics(int pixelSize, bool bold);
  const TextMeasurer& measurer() const { return measurer_; }
  // nullptr for empty text or text the font cannot draw. Valid until the next call.
  const TextTexture* texture(const std::string& text, int pixelSize, bool bold, bool italic);
  // The atlas and the middle of its white patch (plain quads sample there).
  const GLuint* atlas() const { return &atlas_; }
  glm::vec2 whiteUv() const;
  std::function<void()> beforeChange;
  // Call once a frame.
  void endFrame() { ++frame_; }
  std::size_t cachedTextures() const { return entries_.size(); }
  int atlasSide() const { return side_; }

 private:
  struct Entry {
    TextTexture texture;
    std::uint64_t lastUsed = 0;
  };
  TTF_Font* font(int pixelSize, bool bold, bool italic);
  void startAtlas(int side);
  bool place(int w, int h, int& x, int& y);

  std::string regular_, bold_;
  bool ttfStarted_ = false;
  std::map<int, TTF_Font*> fonts_;  // by size * 4 + style
  std::unordered_map<std::string, Entry> entries_;
  GLuint atlas_ = 0;
  int side_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::uint64_t frame_ = 0;
  TextMeasurer measurer_;
};

}  // namespace hd::platform
