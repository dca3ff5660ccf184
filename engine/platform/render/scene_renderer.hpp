#pragma once
// Draws a collected scene from a camera view: the background, opaque instances by mesh near to
// far, then the translucent ones by mesh, far to near, without writing depth.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/shader_program.hpp"
#include "engine/platform/render/gpu_models.hpp"
#include "engine/platform/render/mesh_batches.hpp"
#include "engine/platform/render/model_batches.hpp"

namespace hd::platform {

struct CameraView;
struct SceneDrawList;
struct TranslucentInstance;

class SceneRenderer {
 public:
  // "" or why the shaders would not build.
  std::string init(GlFlavour flavour);
  void draw(const SceneDrawList& list, const CameraView& view, int width, int height);
  // Only the colour, for a frame whose scene is hidden.
  void clear(glm::vec4 colour, int width, int height);
  // The models ModelRenderers name, uploaded by whoever loads them.
  GpuModels& models() { return library_; }
  const ModelBatches& modelBatches() const { return models_; }

 private:
  void drawShape(MeshShape shape, MeshPass pass, const MeshInstance* instances, std::size_t count);

  ShaderProgram program_;
  MeshBatches meshes_;
  GpuModels library_;
  ModelBatches models_;
  GLint viewProjection_ = -1, light_ = -1, camera_ = -1, fogColor_ = -1, fogRange_ = -1, twoSided_ = -1,
        fadeUp_ = -1;
  std::vector<TranslucentInstance> sorted_;
  std::vector<MeshInstance> run_;
};

}  // namespace hd::platform
