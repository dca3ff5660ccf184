#include "engine/platform/render/model_batches.hpp"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/render/camera_view.hpp"
#include "engine/platform/render/gpu_models.hpp"
#include "engine/platform/render/model_shaders.hpp"
#include "engine/platform/render/sun_light_shader.hpp"

namespace hd::platform {

namespace {

constexpr int kTexelsPerJoint = 3;
constexpr int kRowTexels = kMaxModelJoints * kTexelsPerJoint;
constexpr GLint kJointUnit = 2;  // 0 the part's texture, 1 the sun's shadow map

GLuint makeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

// The matrix's top three rows, as the shader reads them back.
void appendRows(const glm::mat4& m, std::vector<glm::vec4>& out) {
  for (int r = 0; r < 3; ++r) out.emplace_back(m[0][r], m[1][r], m[2][r], m[3][r]);
}

bool skinned(const GpuModel& model) {
  return std::any_of(model.parts.begin(), model.parts.end(), [](const GpuModelPart& p) { return p.skinned; });
}

}  // namespace

ModelBatches::~ModelBatches() {
  if (white_) glDeleteTextures(1, &white_);
  for (GLuint t : jointTextures_)
    if (t) glDeleteTextures(1, &t);
}

std::string ModelBatches::init(GlFlavour flavour) {
  if (std::string error = program_.build("model", shaders::kModelVertex, shaders::litFragment(shaders::kModelFragmentHead, shaders::kModelFragmentBody), flavour);
      !error.empty())
    return error;
  viewProjection_ = program_.uniform("uViewProjection");
  model_ = program_.uniform("uModel");
  normalScale_ = program_.uniform("uNormalScale");
  jointRow_ = program_.uniform("uJointRow");
  joints_ = program_.uniform("uJoints");
  texture_ = program_.uniform("uTexture");
  baseColor_ = program_.uniform("uBaseColor");
  opacity_ = program_.uniform("uOpacity");
  shine_ = program_.uniform("uShine");
  light_ = program_.uniform("uLightDirection");
  camera_ = program_.uniform("uCameraPosition");
  fogColor_ = program_.uniform("uFogColor");
  fogRange_ = program_.uniform("uFogRange");
  worldToShadow_ = program_.uniform("uWorldToShadow");
  shadowNormalOffset_ = program_.uniform("uShadowNormalOffset");
  shadowStrength_ = program_.uniform("uShadowStrength");
  shadowMap_ = program_.uniform("uShadowMap");
  if (std::string error = depth_.build("model shadow depth", shaders::kModelVertex, shaders::kModelDepthFragment,
                                       flavour, shaders::kModelDepthOnlyDefine);
      !error.empty())
    return error;
  depthViewProjection_ = depth_.uniform("uViewProjection");
  depthModel_ = depth_.uniform("uModel");
  depthJointRow_ = depth_.uniform("uJointRow");
  depthJoints_ = depth_.uniform("uJoints");
  white_ = makeTexture();
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  for (GLuint& t : jointTextures_) t = makeTexture();
  glBindTexture(GL_TEXTURE_2D, 0);
  return {};
}

void ModelBatches::queue(const ModelDrawList& list, const GpuModels& library, glm::vec3 eye) {
  queued_.clear();
  int rows = 0;
  for (const ModelDraw& d : list.draws) {
    const GpuModel* model = library.find(d.model);
    if (!model) continue;
    const glm::vec3 centre(d.world * glm::vec4(model->centre, 1.0f));
    const bool posed = d.jointCount > 0 && skinned(*model);
    queued_.push_back({&d, model, glm::dot(centre - eye, centre - eye), posed ? rows++ : -1});
  }
  // Nearest first, so the depth test spares the shading of what is hidden.
  std::sort(queued_.begin(), queued_.end(), [](const Queued& a, const Queued& b) { return a.distance < b.distance; });
}

void ModelBatches::uploadJoints(const ModelDrawList& list) {
  rows_.clear();
  // Rows in the order `queue` numbered them: the draws' own order.
  std::vector<const Queued*> byRow(queued_.size(), nullptr);
  int rows = 0;
  for (const Queued& q : queued_)
    if (q.jointRow >= 0) {
      byRow[std::size_t(q.jointRow)] = &q;
      rows = std::max(rows, q.jointRow + 1);
    }
  if (rows == 0) return;
  const glm::mat4 identity(1.0f);
  for (int r = 0; r < rows; ++r) {
    const ModelDraw& d = *byRow[std::size_t(r)]->draw;
    // Joints past what the pose gives (or past the list) stay where the bind pose has them.
    const std::uint32_t available =
        d.firstJoint < list.joints.size() ? std::uint32_t(list.joints.size()) - d.firstJoint : 0u;
    const std::uint32_t given = std::min({d.jointCount, available, std::uint32_t(kMaxModelJoints)});
    for (std::uint32_t j = 0; j < std::uint32_t(kMaxModelJoints); ++j)
      appendRows(j < given ? list.joints[d.firstJoint + j] : identity, rows_);
  }
  current_ = 1 - current_;
  glActiveTexture(GL_TEXTURE0 + kJointUnit);
  glBindTexture(GL_TEXTURE_2D, jointTextures_[current_]);
  if (rows > jointRows_[current_]) {
    jointRows_[current_] = rows + rows / 2 + 4;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRowTexels, jointRows_[current_], 0, GL_RGBA, GL_FLOAT, nullptr);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kRowTexels, rows, GL_RGBA, GL_FLOAT, rows_.data());
  glActiveTexture(GL_TEXTURE0);
}

void ModelBatches::bindJoints() {
  glActiveTexture(GL_TEXTURE0 + kJointUnit);
  glBindTexture(GL_TEXTURE_2D, jointTextures_[current_]);
  glActiveTexture(GL_TEXTURE0);
}

void ModelBatches::drawDepthOne(const Queued& q) {
  glUniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(q.draw->world));
  for (const GpuModelPart& part : q.model->parts) {
    if (!part.wornWith(q.draw->outfit)) continue;
    glUniform1i(depthJointRow_, part.skinned ? q.jointRow : -1);
    glBindVertexArray(part.vao);
    glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, nullptr);
  }
}

void ModelBatches::drawOne(const Queued& q) {
  const ModelDraw& d = *q.draw;
  glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(d.world));
  glUniform3fv(normalScale_, 1, glm::value_ptr(d.normalScale));
  glUniform1f(opacity_, d.translucent() ? d.tint.a : 1.0f);
  for (const GpuModelPart& part : q.model->parts) {
    if (!part.wornWith(d.outfit)) continue;
    glUniform1i(jointRow_, part.skinned ? q.jointRow : -1);
    const glm::vec4 colour = part.baseColor * d.tint;
    glUniform4fv(baseColor_, 1, glm::value_ptr(colour));
    const float smooth = 1.0f - std::clamp(part.roughness, 0.0f, 1.0f);
    glUniform1f(shine_, 0.12f + 0.38f * smooth * smooth);  // rough: the primitive shapes' touch
    glBindTexture(GL_TEXTURE_2D, part.texture ? part.texture : white_);
    glBindVertexArray(part.vao);
    glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawnParts_;
  }
}

void ModelBatches::prepare(const ModelDrawList& list, const GpuModels& library, glm::vec3 eye) {
  queue(list, library, eye);
  if (!queued_.empty()) uploadJoints(list);
}

bool ModelBatches::anyCasters() const {
  return std::any_of(queued_.begin(), queued_.end(), [](const Queued& q) { return q.draw->castsShadow; });
}

void ModelBatches::drawShadows(const glm::mat4& sunViewProjection) {
  if (!anyCasters()) return;
  depth_.use();
  glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, glm::value_ptr(sunViewProjection));
  glUniform1i(depthJoints_, kJointUnit);
  bindJoints();
  for (const Queued& q : queued_)
    if (q.draw->castsShadow) drawDepthOne(q);
  glBindVertexArray(0);
  glUseProgram(0);
}

void ModelBatches::draw(const CameraView& view, const ModelLighting& lighting) {
  drawnParts_ = 0;
  if (queued_.empty()) return;
  program_.use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(light_, 1, glm::value_ptr(lighting.lightDirection));
  glUniform3fv(camera_, 1, glm::value_ptr(view.position));
  glUniform3f(fogColor_, view.background.r, view.background.g, view.background.b);
  glUniform2f(fogRange_, view.farClip * 0.35f, view.farClip * 0.95f);
  glUniformMatrix4fv(worldToShadow_, 1, GL_FALSE, glm::value_ptr(lighting.worldToShadow));
  glUniform1f(shadowNormalOffset_, lighting.shadowNormalOffset);
  glUniform1f(shadowStrength_, lighting.shadowStrength);
  glUniform1i(shadowMap_, lighting.shadowUnit);
  glUniform1i(texture_, 0);
  glUniform1i(joints_, kJointUnit);
  bindJoints();
  glEnable(GL_CULL_FACE);
  for (const Queued& q : queued_)
    if (!q.draw->shadowOnly && !q.draw->translucent()) drawOne(q);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

void ModelBatches::drawTranslucent(const CameraView& view, const ModelLighting& lighting) {
  const auto see_through = [](const Queued& q) { return !q.draw->shadowOnly && q.draw->translucent(); };
  if (std::none_of(queued_.begin(), queued_.end(), see_through)) return;
  program_.use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(light_, 1, glm::value_ptr(lighting.lightDirection));
  glUniform3fv(camera_, 1, glm::value_ptr(view.position));
  glUniform3f(fogColor_, view.background.r, view.background.g, view.background.b);
  glUniform2f(fogRange_, view.farClip * 0.35f, view.farClip * 0.95f);
  glUniformMatrix4fv(worldToShadow_, 1, GL_FALSE, glm::value_ptr(lighting.worldToShadow));
  glUniform1f(shadowNormalOffset_, lighting.shadowNormalOffset);
  glUniform1f(shadowStrength_, lighting.shadowStrength);
  glUniform1i(shadowMap_, lighting.shadowUnit);
  glUniform1i(texture_, 0);
  glUniform1i(joints_, kJointUnit);
  bindJoints();
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Far to near, so nearer see-through parts blend over farther ones.
  for (auto q = queued_.rbegin(); q != queued_.rend(); ++q)
    if (see_through(*q)) drawOne(*q);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

}  // namespace hd::platform
