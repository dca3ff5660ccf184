/*
 * Turns a frame's model list into a sorted queue and draws it in up to three passes: shadow depth,
 * opaque and translucent. prepare must come first, as it fills queued_ and rows_, which the
 * passes, the shadow footprint and the static key depend on. The queue holds pointers into the
 * draw list and to the library's models, so both must stay unchanged until the last pass. draw
 * resets the part count that drawTranslucent adds to, so it goes first of the two.
 */
#include "engine/platform/render/model_batches.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/render/camera_view.hpp"
#include "engine/platform/render/gpu_models.hpp"
#include "engine/platform/render/model_shaders.hpp"
#include "engine/platform/render/sun_light_shader.hpp"

namespace hd::platform {

namespace {

// The bottom row of an affine matrix is always 0, 0, 0, 1, so the shader rebuilds it instead of
// receiving it. 64 joints times 3 rows gives 192 vectors, the size of uJointRows; the two must
// change together.
constexpr int kRowsPerJoint = 3;
constexpr std::size_t kRowsPerModel = std::size_t(kMaxModelJoints) * kRowsPerJoint;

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
void writeRows(const glm::mat4& m, glm::vec4* out) {
  for (int r = 0; r < kRowsPerJoint; ++r) out[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
}

// How far from its centre a drawn model can reach: its bind pose's reach, scaled, with room for
// a pose to stretch it.
float reachOf(const ModelDraw& d, const GpuModel& model) {
  const glm::mat4& world = d.world;
  // Each column's length is the scale along one axis, and the largest keeps the bound wide enough
  // under uneven scaling. Radius 2 at scale 1.5 reaches 2 * 1.5 * 1.5 + 0.5 = 5.
  const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                glm::length(glm::vec3(world[2]))});
  return model.radius * 1.5f * scale + 0.5f;
}

bool skinned(const GpuModel& model) {
  return std::any_of(model.parts.begin(), model.parts.end(), [](const GpuModelPart& p) { return p.skinned; });
}

}  // namespace

ModelBatches::~ModelBatches() {
  if (white_) glDeleteTextures(1, &white_);
}

std::string ModelBatches::init(GlFlavour flavour) {
  if (std::string error = program_.build("model", shaders::modelVertex(), shaders::modelFragment(), flavour);
      !error.empty())
    return error;
  viewProjection_ = program_.uniform("uViewProjection");
  model_ = program_.uniform("uModel");
  normalScale_ = program_.uniform("uNormalScale");
  skinned_ = program_.uniform("uSkinned");
  joints_ = program_.uniform("uJointRows");
  texture_ = program_.uniform("uTexture");
  baseColor_ = program_.uniform("uBaseColor");
  opacity_ = program_.uniform("uOpacity");
  shine_ = program_.uniform("uShine");
  light_ = program_.uniform("uLightDirection");
  camera_ = program_.uniform("uCameraPosition");
  depthPlane_ = program_.uniform("uDepthPlane");
  fogColor_ = program_.uniform("uFogColor");
  fogRange_ = program_.uniform("uFogRange");
  worldToShadow_ = program_.uniform("uWorldToShadow");
  shadowNormalOffset_ = program_.uniform("uShadowNormalOffset");
  shadowStrength_ = program_.uniform("uShadowStrength");
  shadowMap_ = program_.uniform("uShadowMap");
  if (std::string error = depth_.build("model shadow depth", shaders::modelDepthVertex(), shaders::kModelDepthFragment,
                                       flavour, shaders::kModelDepthOnlyDefine);
      !error.empty())
    return error;
  depthViewProjection_ = depth_.uniform("uViewProjection");
  depthModel_ = depth_.uniform("uModel");
  depthSkinned_ = depth_.uniform("uSkinned");
  depthJoints_ = depth_.uniform("uJointRows");
  // Parts without a texture sample this single white texel, so the shader's product leaves their
  // base colour unchanged.
  white_ = makeTexture();
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glBindTexture(GL_TEXTURE_2D, 0);
  return {};
}

void ModelBatches::queue(const ModelDrawList& list, const GpuModels& library, const CameraView& view) {
  queued_.clear();
  int rows = 0;
  const glm::vec3 eye = view.position;
  for (const ModelDraw& d : list.draws) {
    const GpuModel* model = library.find(d.model);
    if (!model) continue;
    const glm::vec3 centre(d.world * glm::vec4(model->centre, 1.0f));
    const bool posed = d.jointCount > 0 && skinned(*model);
    const bool inView = sphereInView(view, centre, reachOf(d, *model));
    // Rows are numbered in list order before the sort, and each entry carries its own, so sorting
    // does not disturb them: posed, rigid, posed get 0, -1, 1. The distance stays squared, which
    // sorts the same without a root. Models out of view are kept, since they may still cast
    // shadows.
    queued_.push_back({&d, model, glm::dot(centre - eye, centre - eye), posed ? rows++ : -1, inView});
  }
  // Nearest first, so the depth test spares the shading of what is hidden.
  std::sort(queued_.begin(), queued_.end(), [](const Queued& a, const Queued& b) { return a.distance < b.distance; });
}

void ModelBatches::gatherJoints(const ModelDrawList& list) {
  int posed = 0;
  for (const Queued& q : queued_) posed = std::max(posed, q.jointRow + 1);
  rows_.assign(std::size_t(posed) * kRowsPerModel, glm::vec4(0.0f));
  for (const Queued& q : queued_) {
    if (q.jointRow < 0) continue;
    const ModelDraw& d = *q.draw;
    // Joints past what the pose gives (or past the list) stay where the bind pose has them.
    const std::uint32_t available =
        d.firstJoint < list.joints.size() ? std::uint32_t(list.joints.size()) - d.firstJoint : 0u;
    // With 40 matrices in the list, a draw of 20 starting at 30 is given 10, and its joints 10 to
    // 63 become identity.
    const std::uint32_t given = std::min({d.jointCount, available, std::uint32_t(kMaxModelJoints)});
    glm::vec4* out = rows_.data() + std::size_t(q.jointRow) * kRowsPerModel;
    for (std::uint32_t j = 0; j < std::uint32_t(kMaxModelJoints); ++j, out += kRowsPerJoint)
      writeRows(j < given ? list.joints[d.firstJoint + j] : glm::mat4(1.0f), out);
  }
}

// Valid only for a queued model with a joint row, since -1 would index far outside rows_; the
// pointer lasts until the next prepare.
const glm::vec4* ModelBatches::jointRowsOf(const Queued& q) const {
  return rows_.data() + std::size_t(q.jointRow) * kRowsPerModel;
}

void ModelBatches::drawDepthOne(const Queued& q) {
  glUniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(q.draw->world));
  if (q.jointRow >= 0) glUniform4fv(depthJoints_, GLsizei(kRowsPerModel), glm::value_ptr(*jointRowsOf(q)));
  for (const GpuModelPart& part : q.model->parts) {
    if (!part.wornWith(q.draw->outfit)) continue;
    glUniform1i(depthSkinned_, part.skinned && q.jointRow >= 0 ? 1 : 0);
    glBindVertexArray(part.vao);
    glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, nullptr);
  }
}

// Needs useLighting first and texture unit 0 active, since the part's texture is bound to
// whichever unit is active and uTexture reads unit 0.
void ModelBatches::drawOne(const Queued& q) {
  const ModelDraw& d = *q.draw;
  glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(d.world));
  glUniform3fv(normalScale_, 1, glm::value_ptr(d.normalScale));
  if (q.jointRow >= 0) glUniform4fv(joints_, GLsizei(kRowsPerModel), glm::value_ptr(*jointRowsOf(q)));
  // Follows the same cutoff that picks the pass: an alpha of 0.9995 counts as opaque and is
  // written as 1.
  glUniform1f(opacity_, d.translucent() ? d.tint.a : 1.0f);
  for (const GpuModelPart& part : q.model->parts) {
    if (!part.wornWith(d.outfit)) continue;
    glUniform1i(skinned_, part.skinned && q.jointRow >= 0 ? 1 : 0);
    const glm::vec4 colour = part.baseColor * d.tint;
    glUniform4fv(baseColor_, 1, glm::value_ptr(colour));
    const float smooth = 1.0f - std::clamp(part.roughness, 0.0f, 1.0f);
    // Squaring keeps the highlight low until a part is fairly smooth: roughness 1 gives 0.12, 0.5
    // gives 0.215 and 0 gives 0.5.
    glUniform1f(shine_, 0.12f + 0.38f * smooth * smooth);  // rough: the primitive shapes' touch
    glBindTexture(GL_TEXTURE_2D, part.texture ? part.texture : white_);
    glBindVertexArray(part.vao);
    glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawnParts_;
  }
}

void ModelBatches::prepare(const ModelDrawList& list, const GpuModels& library, const CameraView& view) {
  queue(list, library, view);
  gatherJoints(list);
}

bool ModelBatches::anyCasters() const {
  return std::any_of(queued_.begin(), queued_.end(), [](const Queued& q) { return q.draw->castsShadow; });
}

TexelRect ModelBatches::footprintOf(const Queued& q, const ShadowView& sun) const {
  // Metres become texels, with two more as margin; the lower limit on texelMetres avoids a
  // division by zero.
  const float reach = reachOf(*q.draw, *q.model) / std::max(sun.texelMetres, 1e-6f) + 2.0f;
  const glm::vec4 clip = sun.viewProjection * q.draw->world * glm::vec4(q.model->centre, 1.0f);
  // After the divide the map spans -1 to 1, so a centre at 0 on a 2048 map lands on texel 1024. A
  // reach of 5 m at 0.0625 m per texel is 82 texels with the margin, giving 942 to 1106.
  const glm::vec2 texel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * float(sun.mapSize);
  const TexelRect rect{int(std::floor(texel.x - reach)), int(std::floor(texel.y - reach)),
                       int(std::ceil(texel.x + reach)), int(std::ceil(texel.y + reach))};
  return rect.clippedTo(sun.mapSize);
}

TexelRect ModelBatches::shadowFootprint(const ShadowView& sun) const {
  TexelRect all;
  for (const Queued& q : queued_)
    if (q.draw->castsShadow && q.jointRow >= 0) all = all.united(footprintOf(q, sun));
  return all;
}

// Mixes the name's characters, the outfit and the world matrix, the per-draw inputs of an unposed
// caster's depth. Any new input to drawDepthOne has to join them, or a change in it would leave
// the key the same.
void ModelBatches::mixStaticCasters(std::uint64_t& key) const {
  const auto mix = [&key](const void* bytes, std::size_t n) { mixIntoKey(key, bytes, n); };
  for (const Queued& q : queued_) {
    if (!q.draw->castsShadow || q.jointRow >= 0) continue;
    mix(q.draw->model.data(), q.draw->model.size());
    mix(&q.draw->outfit, sizeof q.draw->outfit);
    mix(glm::value_ptr(q.draw->world), sizeof(glm::mat4));
  }
}

void ModelBatches::drawShadows(const ShadowView& sun, const TexelRect& only) {
  if (!anyCasters()) return;
  depth_.use();
  glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, glm::value_ptr(sun.viewProjection));
  for (const Queued& q : queued_)
    if (q.draw->castsShadow && footprintOf(q, sun).overlaps(only)) drawDepthOne(q);
  glBindVertexArray(0);
  glUseProgram(0);
}

// The program in use with the frame's camera, sun and fog.
void ModelBatches::useLighting(const CameraView& view, const ModelLighting& lighting) {
  program_.use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(light_, 1, glm::value_ptr(lighting.lightDirection));
  glUniform3fv(camera_, 1, glm::value_ptr(view.position));
  glUniform4fv(depthPlane_, 1, glm::value_ptr(depthPlaneOf(view)));
  glUniform3f(fogColor_, view.background.r, view.background.g, view.background.b);
  // A far clip of 200 puts the fog range at 70 to 190, short of the clip plane.
  glUniform2f(fogRange_, view.farClip * 0.35f, view.farClip * 0.95f);
  glUniformMatrix4fv(worldToShadow_, 1, GL_FALSE, glm::value_ptr(lighting.worldToShadow));
  glUniform1f(shadowNormalOffset_, lighting.shadowNormalOffset);
  glUniform1f(shadowStrength_, lighting.shadowStrength);
  glUniform1i(shadowMap_, lighting.shadowUnit);
  // The shadow sampler has to sit on another unit: samplers of different types may not share one
  // within a draw.
  glUniform1i(texture_, 0);
}

void ModelBatches::draw(const CameraView& view, const ModelLighting& lighting) {
  // Reset before the early return, so an empty frame reports zero rather than the last frame's
  // count.
  drawnParts_ = 0;
  if (queued_.empty()) return;
  useLighting(view, lighting);
  glEnable(GL_CULL_FACE);
  for (const Queued& q : queued_)
    if (q.inView && !q.draw->shadowOnly && !q.draw->translucent()) drawOne(q);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

void ModelBatches::drawTranslucent(const CameraView& view, const ModelLighting& lighting) {
  const auto see_through = [](const Queued& q) { return q.inView && !q.draw->shadowOnly && q.draw->translucent(); };
  if (std::none_of(queued_.begin(), queued_.end(), see_through)) return;
  useLighting(view, lighting);
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses its own factors so an opaque target stays opaque: 0.4 over 1 gives 0.4 + 0.6 = 1,
  // where the colour factors would give 0.76.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Far to near, so nearer see-through parts blend over farther ones.
  for (auto q = queued_.rbegin(); q != queued_.rend(); ++q)
    if (see_through(*q)) drawOne(*q);
  // Depth clears obey this mask too, so leaving it off would keep a later clear from working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

}  // namespace hd::platform
