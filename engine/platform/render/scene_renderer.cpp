/*
 * Draws a SceneDrawList with OpenGL once init has built the programs. draw chooses between the
 * bound framebuffer and a smaller target that is stretched afterwards; drawScene then prepares the
 * models, brings the shadow map up to date and paints opaque shapes, models, contact shadows,
 * translucent models and translucent shapes, in that order. The passes share GL state: drawShape
 * writes uniforms of the scene program, which therefore has to be current again after another
 * program was used. The shadow map and its key outlive the frame, so unchanged parts are not drawn
 * again.
 */
#include "engine/platform/render/scene_renderer.hpp"

#include <algorithm>
#include <cstdint>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/render/camera_view.hpp"
#include "engine/platform/render/draw_order.hpp"
#include "engine/platform/render/render_scale.hpp"
#include "engine/platform/render/scene_shaders.hpp"
#include "engine/platform/render/sun_light_shader.hpp"
#include "engine/platform/render/sun_shadow_fit.hpp"

namespace hd::platform {

namespace {

constexpr GLint kShadowUnit = 1;  // unit 0 is the UI painter's
constexpr float kContactDarkness = 0.45f;
// Shade keeps a little of the sun, so rooms out of its reach still show their shapes.
constexpr float kShadowStrength = 0.7f;

// The map's texels a unit shape placed by `model` can cast on (its reach as SunShadowFit::reaches
// counts it), clipped to the map.
TexelRect instanceFootprint(const glm::mat4& model, const ShadowView& sun) {
  // An upper bound on the distance from the centre to any point of the shape. The y column counts
  // whole because the capsule is 2 tall; at scale 1 the reach is 0.5 + 1 + 0.5 = 2.
  const float reach = 0.5f * glm::length(glm::vec3(model[0])) + glm::length(glm::vec3(model[1])) +
                      0.5f * glm::length(glm::vec3(model[2]));
  // Two texels are added as a margin, and the lower bound guards the division. A reach of 2 at
  // 0.05 a texel gives 42 texels to either side.
  const float texels = reach / std::max(sun.texelMetres, 1e-6f) + 2.0f;
  const glm::vec4 clip = sun.viewProjection * model[3];
  // From clip space (-1 to 1) to 0 to 1, then to texels: a centre at clip 0 lands in the middle of
  // the map.
  const glm::vec2 at = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * float(sun.mapSize);
  const TexelRect rect{int(std::floor(at.x - texels)), int(std::floor(at.y - texels)), int(std::ceil(at.x + texels)),
                       int(std::ceil(at.y + texels))};
  return rect.clippedTo(sun.mapSize);
}

float distanceSquared(const MeshInstance& m, glm::vec3 eye) {
  const glm::vec3 d = glm::vec3(m.model[3]) - eye;
  return glm::dot(d, d);
}

}  // namespace

// Returns an empty string on success, otherwise the first error met, with the later steps not run.
std::string SceneRenderer::init(GlFlavour flavour) {
  if (std::string error = program_.build("scene", shaders::sceneVertex(), shaders::sceneFragment(), flavour);
      !error.empty())
    return error;
  if (std::string error = depth_.build("shadow depth", shaders::sceneDepthVertex(), shaders::kDepthFragment, flavour,
                                       shaders::kDepthOnlyDefine);
      !error.empty())
    return error;
  if (std::string error = contact_.build("contact shadow", shaders::kContactVertex, shaders::kContactFragment, flavour);
      !error.empty())
    return error;
  viewProjection_ = program_.uniform("uViewProjection");
  light_ = program_.uniform("uLightDirection");
  camera_ = program_.uniform("uCameraPosition");
  depthPlane_ = program_.uniform("uDepthPlane");
  fogColor_ = program_.uniform("uFogColor");
  fogRange_ = program_.uniform("uFogRange");
  twoSided_ = program_.uniform("uTwoSided");
  fadeUp_ = program_.uniform("uFadeUp");
  worldToShadow_ = program_.uniform("uWorldToShadow");
  shadowNormalOffset_ = program_.uniform("uShadowNormalOffset");
  shadowStrength_ = program_.uniform("uShadowStrength");
  // glUniform1i writes to the program in use, so the program must be selected first. The sampler's
  // unit stays with the program and is set just this once.
  program_.use();
  glUniform1i(program_.uniform("uShadowMap"), kShadowUnit);
  depthViewProjection_ = depth_.uniform("uViewProjection");
  contactViewProjection_ = contact_.uniform("uViewProjection");
  glUseProgram(0);
  meshes_.init();
  if (std::string e = models_.init(flavour); !e.empty()) return e;
  // A problem with the shadow map does not fail init. It is kept aside, and drawScene asks ready()
  // before it uses the map.
  shadowProblem_ = shadowMap_.init(kShadowMapSize);
  return {};
}

void SceneRenderer::drawShape(MeshShape shape, MeshPass pass, const MeshInstance* instances, std::size_t count) {
  const bool twoSided = meshes_.twoSided(shape);
  if (twoSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  // These locations belong to the scene program. The shadow and contact passes run with other
  // programs, where the same numbers could mean other uniforms.
  if (pass == MeshPass::Opaque || pass == MeshPass::Translucent) {
    glUniform1i(twoSided_, twoSided ? 1 : 0);
    glUniform1i(fadeUp_, shape == MeshShape::Column ? 1 : 0);
  }
  meshes_.draw(shape, pass, instances, count);
}

void SceneRenderer::clear(glm::vec4 colour, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(colour.r, colour.g, colour.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void SceneRenderer::draw(const SceneDrawList& list, const CameraView& view, int width, int height, float renderScale) {
  renderScale = std::clamp(renderScale, kSmallestRenderScale, kLargestRenderScale);
  // Without a camera the frame is just a cleared background, so the smaller target would gain
  // nothing.
  if (renderScale > 0.999f || !view.hasCamera) return drawScene(list, view, width, height);
  GLint window = 0;
  // The framebuffer bound on entry need not be 0, so it is remembered as the place to show the
  // result.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
  // Rounded to the nearest pixel and at least 1: 1366 * 0.75 = 1024.5 becomes 1025.
  const int w = std::max(1, int(std::lround(float(width) * renderScale)));
  const int h = std::max(1, int(std::lround(float(height) * renderScale)));
  // When the target cannot be bound, the scene is drawn at full size instead.
  if (!target_.bind(w, h)) return drawScene(list, view, width, height);
  drawScene(list, view, w, h);
  target_.showIn(GLuint(window), width, height);
  glViewport(0, 0, width, height);
}

void SceneRenderer::drawScene(const SceneDrawList& list, const CameraView& view, int width, int height) {
  meshes_.beginFrame();
  // Must come before drawShadowMap, which asks models_ for its casters and their footprint.
  models_.prepare(list.models, library_, view);
  // Where the sun is below the horizon nothing casts.
  const bool sunUp = list.lightDirection.y < -0.05f;
  // Worked out even when nothing casts, as its matrix and texel size go into the uniforms below
  // either way.
  const SunShadowFit fit = fitSunShadow(view, list.lightDirection, kShadowMapSize, list.player);
  bool shadows = false;
  if (view.hasCamera && sunUp && shadowMap_.ready()) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    shadows = drawShadowMap(list, fit);
    // Drawing the map can change the bound framebuffer. The one found before, window or scaled
    // target, is put back so that the view is cleared and drawn in the right place.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
  }

  glViewport(0, 0, width, height);
  glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
  glClearDepthf(1.0f);
  // glClear obeys the depth mask, so with writing off the old depths would survive.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!view.hasCamera) return;

  program_.use();
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
  glActiveTexture(GL_TEXTURE0);
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(light_, 1, glm::value_ptr(list.lightDirection));
  glUniform3fv(camera_, 1, glm::value_ptr(view.position));
  glUniform4fv(depthPlane_, 1, glm::value_ptr(depthPlaneOf(view)));
  glUniform3f(fogColor_, view.background.r, view.background.g, view.background.b);
  // Fog runs from 35 to 95 percent of the far clip distance: 70 to 190 for a far clip of 200.
  glUniform2f(fogRange_, view.farClip * 0.35f, view.farClip * 0.95f);
  glUniformMatrix4fv(worldToShadow_, 1, GL_FALSE, glm::value_ptr(fit.worldToMap));
  glUniform1f(shadowNormalOffset_, fit.texelMetres * 1.5f);
  // A strength of 0 means there is no usable map this frame; the uniforms are set all the same.
  glUniform1f(shadowStrength_, shadows ? kShadowStrength : 0.0f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The view's z flip mirrors the scene, so outward faces wind clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // Solid things come first, so their depths hide the blended passes that follow, which write none
  // of their own here.
  drawOpaque(list, view.position);
  const ModelLighting lighting{list.lightDirection, fit.worldToMap, fit.texelMetres * 1.5f,
                               shadows ? kShadowStrength : 0.0f, kShadowUnit};
  models_.draw(view, lighting);
  program_.use();
  drawContactShadows(list, view);
  models_.drawTranslucent(view, lighting);
  // drawTranslucent sets uniforms through drawShape, and those land in whichever program is
  // current, so the scene program is selected again after the models.
  program_.use();
  drawTranslucent(list, view.position);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
}

// What the primitive casters put in the map: where the map lies and each caster's place.
std::uint64_t SceneRenderer::castersKey(const SunShadowFit& fit) const {
  std::uint64_t key = kEmptyKey;
  const auto mix = [&key](const void* bytes, std::size_t n) { mixIntoKey(key, bytes, n); };
  mix(glm::value_ptr(fit.viewProjection), sizeof(glm::mat4));
  for (const auto& run : casterRuns_) {
    const std::size_t count = run.size();
    // The count keeps the runs apart. Without it, two casters in one shape's run and none in the
    // next would mix the same bytes as one in each.
    mix(&count, sizeof count);
    for (const MeshInstance& m : run) mix(glm::value_ptr(m.model), sizeof(glm::mat4));
  }
  models_.mixStaticCasters(key);
  return key;
}

// Returns whether the map holds shadows to look up, not whether anything was drawn into it just
// now.
bool SceneRenderer::drawShadowMap(const SceneDrawList& list, const SunShadowFit& fit) {
  bool any = models_.anyCasters();
  for (int s = 0; s < kMeshShapeCount; ++s) {
    auto& run = casterRuns_[std::size_t(s)];
    // The runs are filled before castersKey is called, since the key is made from them. Casters
    // out of the map's reach are left out and so cannot force a redraw.
    run.clear();
    for (const MeshInstance& m : list.casters[std::size_t(s)])
      if (fit.reaches(m.model)) run.push_back(m);
    any |= !run.empty();
  }
  if (!any) {
    // The map is not brought up to date here, so the next frame that has casters must draw it
    // whole.
    shadowKept_ = false;
    return false;
  }
  // The map is kept from frame to frame: while the map and the shapes stay where they were,
  // only the texels the models cast on, this frame or the last, are drawn again.
  const int size = shadowMap_.size();
  const std::uint64_t key = castersKey(fit);
  const ShadowView sun{fit.viewProjection, fit.texelMetres, size};
  const TexelRect movers = models_.shadowFootprint(sun);
  // The whole map, unless the kept one still matches the key.
  TexelRect redraw{0, 0, size, size};
  // The last frame's texels are included to wipe the shadows from where the models stood. A model
  // covering columns 100 to 140 before and 110 to 150 now needs 100 to 150.
  if (shadowKept_ && key == shadowKey_) redraw = movers.united(lastMovers_).clippedTo(size);
  shadowKept_ = true;
  shadowKey_ = key;
  lastMovers_ = movers;
  // Nothing moved, so the kept map is still right and can be used as it is.
  if (redraw.empty()) return true;

  shadowMap_.beginDrawing(redraw);
  depth_.use();
  glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, glm::value_ptr(fit.viewProjection));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // The sun's view is not mirrored. Faces towards the sun cast (casting from the far side
  // lets light through where a wall meets the floor); the slope bias here and the normal
  // offset in the lookup keep lit faces clear of their own shadow.
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 2.0f);
  // Only what can fall on the texels drawn again: the software renderer shades every vertex sent.
  for (int s = 0; s < kMeshShapeCount; ++s) {
    // run_ is scratch space shared with the contact and translucent passes, so its contents hold
    // only until the draw call below.
    run_.clear();
    for (const MeshInstance& m : casterRuns_[std::size_t(s)])
      if (instanceFootprint(m.model, sun).overlaps(redraw)) run_.push_back(m);
    drawShape(MeshShape(s), MeshPass::Shadow, run_.data(), run_.size());
  }
  models_.drawShadows(sun, redraw);
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadowMap_.endDrawing();
  return true;
}

void SceneRenderer::drawOpaque(const SceneDrawList& list, glm::vec3 eye) {
  for (int s = 0; s < kMeshShapeCount; ++s)
    sortedOpaque_[std::size_t(s)].assign(list.opaque[std::size_t(s)].begin(), list.opaque[std::size_t(s)].end());
  // With near shapes first, the depth test can reject hidden fragments of the later ones before
  // they are shaded.
  for (MeshShape shape : orderNearestFirst(sortedOpaque_, eye)) {
    const auto& run = sortedOpaque_[std::size_t(shape)];
    drawShape(shape, MeshPass::Opaque, run.data(), run.size());
  }
}

void SceneRenderer::drawContactShadows(const SceneDrawList& list, const CameraView& view) {
  if (list.contactShadows.empty()) return;
  run_.clear();
  for (const ContactShadow& c : list.contactShadows) {
    MeshInstance m;
    // The plane is 1 across, so the radius is doubled to get its width.
    m.model = glm::scale(glm::translate(glm::mat4(1.0f), c.ground), glm::vec3(c.radius * 2.0f, 1.0f, c.radius * 2.0f));
    m.color = glm::vec4(0, 0, 0, kContactDarkness);
    run_.push_back(m);
  }
  contact_.use();
  glUniformMatrix4fv(contactViewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glEnable(GL_BLEND);
  // Colour is blended, while the factors zero and one leave the target's alpha as it was.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // A negative offset pulls the disc towards the eye in depth, so it wins against the ground it
  // lies on.
  glPolygonOffset(-1.0f, -2.0f);
  drawShape(MeshShape::Plane, MeshPass::Contact, run_.data(), run_.size());
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  program_.use();
}

void SceneRenderer::drawTranslucent(const SceneDrawList& list, glm::vec3 eye) {
  if (list.translucent.empty()) return;
  // Far to near within each mesh; the meshes in turn (glows, guides and sprites seldom
  // overlap one another, and one draw per mesh keeps the software renderer's memory flat).
  sorted_.assign(list.translucent.begin(), list.translucent.end());
  // Sorting by shape first makes each mesh one unbroken run. The stable sort keeps shapes at equal
  // distance in scene order, so they do not swap from frame to frame.
  std::stable_sort(sorted_.begin(), sorted_.end(), [&](const TranslucentInstance& a, const TranslucentInstance& b) {
    if (a.shape != b.shape) return a.shape < b.shape;
    return distanceSquared(a.instance, eye) > distanceSquared(b.instance, eye);
  });
  glEnable(GL_BLEND);
  // Alpha builds up as coverage: 0.5 drawn over 0 gives 0.5, and over 1 it stays 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // With depth writes off, a near shape does not hide a farther one of a mesh that is drawn later.
  glDepthMask(GL_FALSE);
  std::size_t i = 0;
  while (i < sorted_.size()) {
    run_.clear();
    const MeshShape shape = sorted_[i].shape;
    // The inner loop moves i past the whole run, so two boxes and a disc make two draws.
    for (; i < sorted_.size() && sorted_[i].shape == shape; ++i) run_.push_back(sorted_[i].instance);
    drawShape(shape, MeshPass::Translucent, run_.data(), run_.size());
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace hd::platform
