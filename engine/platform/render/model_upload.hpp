#pragma once
// Puts a model on the GPU the first time a frame draws it, read through the engine's model
// library (content/models/NAME.glb). A model that cannot be read, or that the renderer refuses,
// is reported once and then left out of every frame.
#include <set>
#include <string>
#include <vector>

#include "engine/media/model.hpp"
#include "engine/platform/render/model_draw.hpp"
#include "engine/platform/render/gpu_models.hpp"
#include "engine/platform/render/model_mesh.hpp"

namespace hd {
class Engine;
}

namespace hd::platform {

// The renderer's parts of a model read from a file: a part per mesh primitive, a rigid mesh
// placed by its node, a skinned one by its joints, the outfit from its node's name ("Outfit2").
// `images` holds the decoded textures the parts point into.
ModelData toModelData(const Model& model, std::vector<ModelImage>& images);

class ModelUploader {
 public:
  void upload(Engine& engine, const ModelDrawList& frame, GpuModels& gpu);

 private:
  std::set<std::string, std::less<>> leftOut_;
};

}  // namespace hd::platform
