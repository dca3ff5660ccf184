#pragma once
// Draws a frame's models from the library, nearest first: every part worn with the chosen
// outfit, skinned ones by their instance's row of the joint texture. The joint texture is
// written once a frame; there are two, used in turn, so a frame never writes what the frame
// before may still be reading. A draw naming a model the library lacks is left out.
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/platform/gl/shader_program.hpp"
#include "engine/platform/render/model_draw.hpp"

namespace hd::platform {

struct CameraView;
struct GpuModel;
class GpuModels;

class ModelBatches {
 public:
  ModelBatches() = default;
  ~ModelBatches();
  ModelBatches(const ModelBatches&) = delete;
  ModelBatches& operator=(const ModelBatches&) = delete;

  // "" or why the shaders would not build.
  std::string init(GlFlavour flavour);
  // Into the bound framebuffer with depth test on; leaves culling off and no program bound.
  void draw(const ModelDrawList& list, const GpuModels& library, const CameraView& view, glm::vec3 lightDirection);
  std::size_t drawnParts() const { return drawnParts_; }

 private:
  struct Queued {
    const ModelDraw* draw;
    const GpuModel* model;
    float distance;
    int jointRow;  // -1: bind pose
  };
  void queue(const ModelDrawList& list, const GpuModels& library, glm::vec3 eye);
  void uploadJoints(const ModelDrawList& list);
  void drawOne(const Queued& q);

  ShaderProgram program_;
  GLint viewProjection_ = -1, model_ = -1, normalScale_ = -1, jointRow_ = -1, joints_ = -1, texture_ = -1,
        baseColor_ = -1, shine_ = -1, light_ = -1, camera_ = -1, fogColor_ = -1, fogRange_ = -1;
  GLuint white_ = 0;
  GLuint jointTextures_[2] = {0, 0};
  int jointRows_[2] = {0, 0};
  int current_ = 0;
  std::vector<Queued> queued_;
  std::vector<glm::vec4> rows_;
  std::size_t drawnParts_ = 0;
};

}  // namespace hd::platform
