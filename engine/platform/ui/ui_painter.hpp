#pragma once
// Draws the 2D layer over the scene: solid and rounded rectangles, circles and text from the
// text cache's atlas, in the order asked, in as few draws as the blending allows. Positions
// are window pixels with y down from the top-left; callers turn the widgets' y-up rects over.
#include <string>
#include <vector>

#include "engine/platform/gl/gl_api.hpp"
#include <glm/glm.hpp>

#include "engine/platform/gl/shader_program.hpp"
#include "engine/platform/ui/text_cache.hpp"

namespace hd::platform {

class UiPainter {
 public:
  UiPainter() = default;
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Text comes from `text`'s atlas, which must outlive the painter.
  std::string init(GlFlavour flavour, TextCache& text);
  void begin(int width, int height);
  // `radius` rounds the corners (half the shorter side makes a circle or a pill).
  void rect(glm::vec2 topLeft, glm::vec2 size, glm::vec4 colour, float radius = 0.0f);
  // A piece of text tinted with `colour`, its corners at the four points (top-left,
  // top-right, bottom-right, bottom-left).
  void glyphs(const TextTexture& piece, const glm::vec2 corners[4], glm::vec4 colour);
  void glyphs(const TextTexture& piece, glm::vec2 topLeft, glm::vec2 size, glm::vec4 colour);
  void end();
  // Sends what is queued (the text cache does before it changes the atlas).
  void flush();

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float localX, localY, halfW, halfH, radius;
  };
  // Opaque quads skip blending, which the software renderer does at a fraction of the cost.
  void setBlend(bool blend);
  void quad(const glm::vec2 corners[4], glm::vec2 uv0, glm::vec2 uv1, glm::vec4 colour, glm::vec2 half,
            float radius);

  ShaderProgram program_;
  // Two vertex buffers used in turn, a frame's quads one after another in one of them.
  GLuint vao_[2] = {0, 0}, vbo_[2] = {0, 0};
  std::size_t capacity_[2] = {0, 0};
  int current_ = 0;
  std::size_t used_ = 0;  // vertices sent this frame
  GLint viewport_ = -1, sampler_ = -1;
  TextCache* text_ = nullptr;
  bool blend_ = true;
  int width_ = 1, height_ = 1;
  std::vector<Vertex> vertices_;
};

}  // namespace hd::platform
