/*
 * Batches coloured quads into vertex buffers and draws them with one shader and one texture, the
 * text atlas. A frame runs from begin through rect and glyphs calls to end, after init has
 * succeeded once. Quads collect in a list until flush uploads and draws them, which happens when
 * blending switches, when flush is called from outside, or at the end. Because one list keeps them
 * in call order, later shapes cover earlier ones.
 */
#include "engine/platform/ui/ui_painter.hpp"

#include <algorithm>
#include <cstddef>

namespace hd::platform {

namespace {

// Maps window pixels to clip space and turns y over: in a 1280 by 720 viewport (0, 0) becomes (-1,
// 1) and (1280, 720) becomes (1, -1).
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 aPositionUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aLocal;
layout(location = 3) in float aRadius;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
out float vRadius;
void main() {
  vUv = aPositionUv.zw;
  vColor = aColor;
  vLocal = aLocal;
  vRadius = aRadius;
  vec2 p = aPositionUv.xy / uViewport;
  gl_Position = vec4(p.x * 2.0 - 1.0, 1.0 - p.y * 2.0, 0.0, 1.0);
}
)";

// The atlas's red channel is the coverage. For a radius above 0, d is the distance in pixels from
// the rounded outline, negative inside, and coverage fades over one pixel around it. With half
// size (50, 20) and radius 10, the middle of the right edge has d = 0 and half coverage, while the
// outer corner has d of about 4.1 and none.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
in float vRadius;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  float coverage = texture(uTexture, vUv).r;
  if (vRadius > 0.0) {
    vec2 q = abs(vLocal.xy) - vLocal.zw + vec2(vRadius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
    coverage *= clamp(0.5 - d, 0.0, 1.0);
  }
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// With a buffer bound, GL reads the attribute pointer argument as a byte offset.
void* offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

UiPainter::~UiPainter() {
  if (!vao_[0]) return;  // never made: there may be no GL context at all
  glDeleteVertexArrays(2, vao_);
  glDeleteBuffers(2, vbo_);
}

// Returns an empty string on success. Nothing is created when the shader fails to build, so the
// destructor then has nothing to delete.
std::string UiPainter::init(GlFlavour flavour, TextCache& text) {
  if (std::string error = program_.build("ui", kVertex, kFragment, flavour); !error.empty()) return error;
  text_ = &text;
  viewport_ = program_.uniform("uViewport");
  sampler_ = program_.uniform("uTexture");
  glGenVertexArrays(2, vao_);
  glGenBuffers(2, vbo_);
  for (int i = 0; i < 2; ++i) {
    glBindVertexArray(vao_[i]);
    // The attribute pointers record the buffer bound at this moment, so each vertex array stays
    // tied to its own buffer, even after flush gives that buffer new storage.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_[i]);
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, localX)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, radius)));
  }
  glBindVertexArray(0);
  return {};
}

void UiPainter::begin(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  vertices_.clear();
  blend_ = true;
  // Writing restarts at the front of the other buffer, so this frame does not overwrite vertices
  // the previous frame's draws may still be reading.
  current_ = 1 - current_;
  used_ = 0;
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1 gives
  // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  glUniform2f(viewport_, float(width_), float(height_));
  glUniform1i(sampler_, 0);
}

void UiPainter::setBlend(bool blend) {
  if (blend == blend_) return;
  // What is queued was meant for the old state, so it is drawn before the state changes.
  flush();
  blend_ = blend;
}

// Corners run clockwise from the top-left, and uv0 belongs to the first. Half size and radius are
// equal at all four corners, so interpolation leaves them constant for the fragment shader.
void UiPainter::quad(const glm::vec2 corners[4], glm::vec2 uv0, glm::vec2 uv1, glm::vec4 colour, glm::vec2 half,
                     float radius) {
  const glm::vec2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
  const glm::vec2 local[4] = {-half, {half.x, -half.y}, half, {-half.x, half.y}};
  Vertex q[4];
  for (int i = 0; i < 4; ++i)
    q[i] = Vertex{corners[i].x, corners[i].y, uv[i].x, uv[i].y, colour.r, colour.g, colour.b, colour.a,
                  local[i].x, local[i].y, half.x, half.y, radius};
  vertices_.insert(vertices_.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
}

void UiPainter::rect(glm::vec2 topLeft, glm::vec2 size, glm::vec4 colour, float radius) {
  if (size.x <= 0 || size.y <= 0 || colour.a <= 0) return;
  const glm::vec2 half = size * 0.5f;
  // A radius beyond half the shorter side would break the outline: 100 by 40 with radius 30 gets
  // 20, a pill.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  // Rounded corners need blending even in an opaque colour, because their edges are partly
  // covered.
  setBlend(colour.a < 0.999f || radius > 0.0f);
  const glm::vec2 corners[4] = {topLeft, topLeft + glm::vec2(size.x, 0), topLeft + size, topLeft + glm::vec2(0, size.y)};
  const glm::vec2 white = text_->whiteUv();
  quad(corners, white, white, colour, half, radius);
}

void UiPainter::glyphs(const TextTexture& piece, const glm::vec2 corners[4], glm::vec4 colour) {
  if (colour.a <= 0) return;
  setBlend(true);
  quad(corners, piece.uv0, piece.uv1, colour, glm::vec2(0), 0);
}

void UiPainter::glyphs(const TextTexture& piece, glm::vec2 topLeft, glm::vec2 size, glm::vec4 colour) {
  const glm::vec2 corners[4] = {topLeft, topLeft + glm::vec2(size.x, 0), topLeft + size, topLeft + glm::vec2(0, size.y)};
  glyphs(piece, corners, colour);
}

void UiPainter::flush() {
  if (vertices_.empty()) return;
  if (blend_) glEnable(GL_BLEND);
  else glDisable(GL_BLEND);
  // Bound only now: the text cache binds the atlas to change it.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, *text_->atlas());
  glBindVertexArray(vao_[current_]);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_[current_]);
  if (used_ + vertices_.size() > capacity_[current_]) {
    // New storage; the draws already made keep reading the old one.
    capacity_[current_] = std::max<std::size_t>(4096, (used_ + vertices_.size()) * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_[current_] * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    used_ = 0;
  }
  // Appends behind the vertices already sent, leaving the data of this frame's earlier draws
  // untouched.
  glBufferSubData(GL_ARRAY_BUFFER, GLintptr(used_ * sizeof(Vertex)), GLsizeiptr(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());
  glDrawArrays(GL_TRIANGLES, GLint(used_), GLsizei(vertices_.size()));
  used_ += vertices_.size();
  vertices_.clear();
}

// Depth testing and face culling stay off as begin left them; code that draws afterwards and needs
// them must enable them itself.
void UiPainter::end() {
  flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace hd::platform
