#pragma once
// Draws a frame's models from the library, nearest first: every part worn with the chosen
// outfit, skinned ones by their instance's row of the joint texture; the casters also into the
// sun's shadow map. The joint texture is
// written once a frame; there are two, used in turn, so a frame never writes what the frame
// before may still be reading. A draw naming a model the library lacks is left out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/gl/gl_api.hpp"
#include <glm/glm.hpp>

#include "engine/platform/gl/shader_program.hpp"
#include "engine/platform/render/model_draw.hpp"
#include "engine/platform/render/shadow_map.hpp"

namespace hd::platform {

struct CameraView;
struct GpuModel;
class GpuModels;

// What the models are lit with, as the primitive shapes are: the sun and its shadow map, which
// the scene renderer has bound to `shadowUnit`.
struct ModelLighting {
  glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
  glm::mat4 worldToShadow{1.0f};
  float shadowNormalOffset = 0.0f;
  float shadowStrength = 0.0f;  // 0: no shadows this frame
  int shadowUnit = 1;
};

// The sun's view the shadow map is drawn from.
struct ShadowView {
  glm::mat4 viewProjection{1.0f};
  float texelMetres = 0.0f;
  int mapSize = 0;
};

class ModelBatches {
 public:
  ModelBatches() = default;
  ~ModelBatches();
  ModelBatches(const ModelBatches&) = delete;
  ModelBatches& operator=(const ModelBatches&) = delete;

  // "" or why the shaders would not build.
  std::string init(GlFlavour flavour);
  // Sorts the frame's models nearest `eye` first and writes their joints: once a frame, before
  // either pass. Draws naming a model the library lacks are left out.
  // Models wholly outside the view are left out of its passes (they still cast into the map).
  void prepare(const ModelDrawList& list, const GpuModels& library, const CameraView& view);
  bool anyCasters() const;
  // The shadow map's texels the casters can fall on, from the bind pose's reach round each
  // model's centre with room for the pose to stretch it.
  // Only posed models count (they move every frame); the unposed ones go in staticCastersKey.
  TexelRect shadowFootprint(const ShadowView& sun) const;
  // What the unposed casters put in the map, mixed into `key` (FNV-1a).
  void mixStaticCasters(std::uint64_t& key) const;
  // The casters' depth into the bound shadow map; leaves no program bound.
  // Casters wholly off the map, or off `only`, are left out.
  void drawShadows(const ShadowView& sun, const TexelRect& only);
  // Into the bound framebuffer with depth test on; leaves culling off and no program bound.
  void draw(const CameraView& view, const ModelLighting& lighting);
  // The see-through ones (faded by a camera), far to near and blended over what is drawn; after
  // the opaque scene. Leaves culling, blending and depth writes as they were at the start of `draw`.
  void drawTranslucent(const CameraView& view, const ModelLighting& lighting);
  std::size_t drawnParts() const { return drawnParts_; }

 private:
  struct Queued {
    const ModelDraw* draw;
    const GpuModel* model;
    float distance;
    int jointRow;  // its joints' place in rows_; -1: bind pose
    bool inView;
  };
  void queue(const ModelDrawList& list, const GpuModels& library, const CameraView& view);
  void gatherJoints(const ModelDrawList& list);
  const glm::vec4* jointRowsOf(const Queued& q) const;
  void useLighting(const CameraView& view, const ModelLighting& lighting);
  void drawOne(const Queued& q);
  void drawDepthOne(const Queued& q);
  TexelRect footprintOf(const Queued& q, const ShadowView& sun) const;

  ShaderProgram program_, depth_;
  GLint viewProjection_ = -1, model_ = -1, normalScale_ = -1, skinned_ = -1, joints_ = -1, texture_ = -1,
        baseColor_ = -1, opacity_ = -1, shine_ = -1, light_ = -1, camera_ = -1, depthPlane_ = -1, fogColor_ = -1,
        fogRange_ = -1,
        worldToShadow_ = -1, shadowNormalOffset_ = -1, shadowStrength_ = -1, shadowMap_ = -1;
  GLint depthViewProjection_ = -1, depthModel_ = -1, depthSkinned_ = -1, depthJoints_ = -1;
  GLuint white_ = 0;
  std::vector<Queued> queued_;
  std::vector<glm::vec4> rows_;
  std::size_t drawnParts_ = 0;
};

}  // namespace hd::platform
