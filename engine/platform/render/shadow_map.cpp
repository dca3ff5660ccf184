/*
 * Makes a depth texture that shaders compare against, and prepares it for drawing, whole or within
 * one rectangle. init() must succeed before a pass, since both forms of beginDrawing() bind its
 * framebuffer. A partial pass turns the scissor test on, and it stays on until endDrawing(). The
 * rectangle helpers join and trim texel areas.
 */
#include "engine/platform/render/shadow_map.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace hd::platform {

TexelRect TexelRect::united(const TexelRect& other) const {
  // An empty rectangle must not count: joining the default 0,0,0,0 with 10,2,12,6 by min and max
  // would give 0,0,12,6.
  if (empty()) return other;
  if (other.empty()) return *this;
  return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

TexelRect TexelRect::clippedTo(int size) const {
  // A rectangle wholly outside collapses to an empty one: at size 1024, x from 1030 to 1050
  // becomes 1024 to 1024.
  return {std::clamp(x0, 0, size), std::clamp(y0, 0, size), std::clamp(x1, 0, size), std::clamp(y1, 0, size)};
}

ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

std::string ShadowMap::init(int size) {
  size_ = size;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // The zeroed handle makes ready() false; the texture stays until the destructor.
    glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = 0;
    return fmt::format("the {0}x{0} shadow map cannot be drawn into (framebuffer status 0x{1:x})", size, status);
  }
  // Until a pass draws into it, the map holds nothing that shades.
  beginDrawing();
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  return {};
}

void ShadowMap::beginDrawing() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::beginDrawing(const TexelRect& only) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glEnable(GL_SCISSOR_TEST);
  // The scissor limits the clear as well as the draws, so texels outside keep their depths. The
  // viewport still spans the whole map, so the same projection lands on the same texels.
  glScissor(only.x0, only.y0, only.x1 - only.x0, only.y1 - only.y0);
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::endDrawing() { glDisable(GL_SCISSOR_TEST); }

}  // namespace hd::platform
