#include "engine/platform/render/scene_renderer.hpp"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/render/camera_view.hpp"
#include "engine/platform/render/scene_collector.hpp"
#include "engine/platform/render/scene_shaders.hpp"

namespace hd::platform {

std::string SceneRenderer::init(GlFlavour flavour) {
  if (std::string error = program_.build("scene", shaders::kSceneVertex, shaders::kSceneFragment, flavour);
      !error.empty())
    return error;
  viewProjection_ = program_.uniform("uViewProjection");
  light_ = program_.uniform("uLightDirection");
  camera_ = program_.uniform("uCameraPosition");
  fogColor_ = program_.uniform("uFogColor");
  fogRange_ = program_.uniform("uFogRange");
  twoSided_ = program_.uniform("uTwoSided");
  fadeUp_ = program_.uniform("uFadeUp");
  meshes_.init();
  return models_.init(flavour);
}

void SceneRenderer::drawShape(MeshShape shape, MeshPass pass, const MeshInstance* instances, std::size_t count) {
  const bool twoSided = meshes_.twoSided(shape);
  if (twoSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  glUniform1i(twoSided_, twoSided ? 1 : 0);
  glUniform1i(fadeUp_, shape == MeshShape::Column ? 1 : 0);
  meshes_.draw(shape, pass, instances, count);
}

void SceneRenderer::clear(glm::vec4 colour, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(colour.r, colour.g, colour.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void SceneRenderer::draw(const SceneDrawList& list, const CameraView& view, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
  glClearDepthf(1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!view.hasCamera) return;

  program_.use();
  meshes_.beginFrame();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(light_, 1, glm::value_ptr(list.lightDirection));
  glUniform3fv(camera_, 1, glm::value_ptr(view.position));
  glUniform3f(fogColor_, view.background.r, view.background.g, view.background.b);
  glUniform2f(fogRange_, view.farClip * 0.35f, view.farClip * 0.95f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The view's z flip mirrors the scene, so outward faces wind clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // Near to far, so the depth test spares the shading of what is hidden.
  const glm::vec3 eye = view.position;
  const auto nearer = [&eye](const MeshInstance& a, const MeshInstance& b) {
    const glm::vec3 pa(a.model[3]), pb(b.model[3]);
    return glm::dot(pa - eye, pa - eye) < glm::dot(pb - eye, pb - eye);
  };
  for (int s = 0; s < kMeshShapeCount; ++s) {
    const auto& instances = list.opaque[std::size_t(s)];
    run_.assign(instances.begin(), instances.end());
    std::sort(run_.begin(), run_.end(), nearer);
    drawShape(MeshShape(s), MeshPass::Opaque, run_.data(), run_.size());
  }
  models_.draw(list.models, library_, view, list.lightDirection);
  program_.use();

  if (!list.translucent.empty()) {
    // Far to near within each mesh; the meshes in turn (glows, guides and sprites seldom
    // overlap one another, and one draw per mesh keeps the software renderer's memory flat).
    sorted_.assign(list.translucent.begin(), list.translucent.end());
    std::stable_sort(sorted_.begin(), sorted_.end(), [&](const TranslucentInstance& a, const TranslucentInstance& b) {
      if (a.shape != b.shape) return a.shape < b.shape;
      const glm::vec3 pa(a.instance.model[3]), pb(b.instance.model[3]);
      return glm::dot(pa - eye, pa - eye) > glm::dot(pb - eye, pb - eye);
    });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::size_t i = 0;
    while (i < sorted_.size()) {
      run_.clear();
      const MeshShape shape = sorted_[i].shape;
      for (; i < sorted_.size() && sorted_[i].shape == shape; ++i) run_.push_back(sorted_[i].instance);
      drawShape(shape, MeshPass::Translucent, run_.data(), run_.size());
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace hd::platform
