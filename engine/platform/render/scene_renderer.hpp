#pragma once
// Draws a collected scene from a camera view: the sun's shadow map from the casters, the
// background, opaque batches nearest first (each near to far, so the depth test spares the
// shading of what is hidden), the soft contact shadows under characters, then the translucent
// instances by mesh, far to near, without writing depth. At a render scale under 1 the scene
// is drawn offscreen at that fraction of the window and stretched over it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/shader_program.hpp"
#include "engine/platform/render/draw_order.hpp"
#include "engine/platform/render/gpu_models.hpp"
#include "engine/platform/render/mesh_batches.hpp"
#include "engine/platform/render/model_batches.hpp"
#include "engine/platform/render/scene_collector.hpp"
#include "engine/platform/render/scene_target.hpp"
#include "engine/platform/render/shadow_map.hpp"

namespace hd::platform {

struct CameraView;
struct SunShadowFit;

// Texels across the sun's shadow map: enough for the ground around the player, small enough
// that the software renderer fills it quickly.
inline constexpr int kShadowMapSize = 1024;

class SceneRenderer {
 public:
  // "" or why the shaders would not build. A shadow map the driver cannot draw into only
  // leaves the sun's shadows out (`shadowProblem` says why).
  std::string init(GlFlavour flavour);
  // `renderScale` is the share of the window's width and height shaded (0.5 .. 1).
  void draw(const SceneDrawList& list, const CameraView& view, int width, int height, float renderScale = 1.0f);
  // Only the colour, for a frame whose scene is hidden.
  void clear(glm::vec4 colour, int width, int height);
  // The models ModelRenderers name, uploaded by whoever loads them.
  GpuModels& models() { return library_; }
  const ModelBatches& modelBatches() const { return models_; }
  const std::string& shadowProblem() const { return shadowProblem_; }

 private:
  void drawScene(const SceneDrawList& list, const CameraView& view, int width, int height);
  bool drawShadowMap(const SceneDrawList& list, const SunShadowFit& fit);
  std::uint64_t castersKey(const SunShadowFit& fit) const;
  void drawOpaque(const SceneDrawList& list, glm::vec3 eye);
  void drawContactShadows(const SceneDrawList& list, const CameraView& view);
  void drawTranslucent(const SceneDrawList& list, glm::vec3 eye);
  void drawShape(MeshShape shape, MeshPass pass, const MeshInstance* instances, std::size_t count);

  ShaderProgram program_, depth_, contact_;
  MeshBatches meshes_;
  GpuModels library_;
  ModelBatches models_;
  ShadowMap shadowMap_;
  SceneTarget target_;
  std::string shadowProblem_;
  GLint viewProjection_ = -1, light_ = -1, camera_ = -1, depthPlane_ = -1, fogColor_ = -1, fogRange_ = -1, twoSided_ = -1,
        fadeUp_ = -1, worldToShadow_ = -1, shadowNormalOffset_ = -1, shadowStrength_ = -1;
  GLint depthViewProjection_ = -1, contactViewProjection_ = -1;
  InstancesByShape sortedOpaque_;
  std::vector<TranslucentInstance> sorted_;
  std::vector<MeshInstance> run_;
  InstancesByShape casterRuns_;  // this frame's primitive casters the map reaches
  bool shadowKept_ = false;      // whether the map holds the last frame's casters
  std::uint64_t shadowKey_ = 0;
  TexelRect lastMovers_;
};

}  // namespace hd::platform
