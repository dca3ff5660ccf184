/*
 * Converts loaded models into the renderer's parts and uploads each one the first time a frame
 * draws it. upload skips names the GPU already has or that were left out before, fetches the rest
 * from the model library, converts them with toModelData and hands them to GpuModels, which may
 * refuse. Running it before ModelBatches::prepare lets a new model appear in the same frame, since
 * prepare drops what the GPU lacks.
 */
#include "engine/platform/render/model_upload.hpp"

#include <charconv>

#include "engine/core/engine.hpp"
#include "engine/media/model_library.hpp"
#include "engine/services/log.hpp"

namespace hd::platform {

namespace {

// "Outfit3" is outfit 3; any other name is worn with every outfit.
int outfitOf(const std::string& node) {
  constexpr std::string_view prefix = "Outfit";
  if (node.size() <= prefix.size() || node.compare(0, prefix.size(), prefix) != 0) return -1;
  int n = -1;
  const char* end = node.data() + node.size();
  auto [at, ec] = std::from_chars(node.data() + prefix.size(), end, n);
  // Everything after the prefix must be one number that fits an int: "Outfit3b" and "Outfit-2"
  // both give -1.
  return ec == std::errc() && at == end && n >= 0 ? n : -1;
}

ModelPart partOf(const Model& model, const Mesh& mesh, const MeshPrimitive& p, const std::vector<ModelImage>& images) {
  ModelPart part;
  part.name = mesh.node;
  part.outfit = outfitOf(mesh.node);
  part.skinned = mesh.skin >= 0 && !p.joints0.empty();
  if (part.skinned) part.jointCount = int(model.skins[std::size_t(mesh.skin)].jointNames.size());
  // A skinned part stays in its own space because its joints' matrices place it; a rigid one has
  // its node's transform baked in.
  const glm::mat4 place = part.skinned ? glm::mat4(1.0f) : mesh.nodeTransform;
  // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling.
  const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
  part.vertices.resize(p.positions.size());
  for (std::size_t i = 0; i < p.positions.size(); ++i) {
    ModelVertex& v = part.vertices[i];
    v.position = glm::vec3(place * glm::vec4(p.positions[i], 1.0f));
    if (i < p.normals.size()) v.normal = glm::normalize(turn * p.normals[i]);
    if (i < p.uv0.size()) v.uv = p.uv0[i];
    if (part.skinned && i < p.joints0.size()) {
      for (int k = 0; k < 4; ++k) {
        v.joints[k] = p.joints0[i][std::size_t(k)];  // the part check refuses one past the skin
        // Without weights the first joint carries the vertex alone.
        v.weights[k] = i < p.weights0.size() ? p.weights0[i][k] : (k == 0 ? 1.0f : 0.0f);
      }
      normaliseWeights(v);
    }
  }
  if (p.indices.empty()) {
    for (std::uint32_t i = 0; i < std::uint32_t(p.positions.size()); ++i) part.indices.push_back(i);
  } else {
    part.indices = p.indices;
  }
  if (p.material >= 0 && std::size_t(p.material) < model.materials.size()) {
    const Material& m = model.materials[std::size_t(p.material)];
    part.baseColor = m.baseColor;
    part.roughness = m.roughness;
    // Points into images, which needs one entry per material and must not be resized while parts
    // refer to it.
    if (images[std::size_t(p.material)].width > 0) part.texture = &images[std::size_t(p.material)];
  }
  return part;
}

}  // namespace

ModelData toModelData(const Model& model, std::vector<ModelImage>& images) {
  images.clear();
  images.resize(model.materials.size());
  for (std::size_t i = 0; i < model.materials.size(); ++i) {
    const Material& m = model.materials[i];
    if (m.textureWidth > 0 && m.textureHeight > 0) images[i] = {m.textureWidth, m.textureHeight, m.textureRgba};
  }
  ModelData data;
  for (const Mesh& mesh : model.meshes)
    for (const MeshPrimitive& p : mesh.primitives) data.parts.push_back(partOf(model, mesh, p, images));
  return data;
}

void ModelUploader::upload(Engine& engine, const ModelDrawList& frame, GpuModels& gpu) {
  for (const ModelDraw& draw : frame.draws) {
    if (gpu.find(draw.model) || leftOut_.count(draw.model)) continue;
    std::shared_ptr<const Model> model =
        engine.hasService<hd::ModelLibrary>() ? engine.service<hd::ModelLibrary>().model(draw.model) : nullptr;
    if (!model) {  // the library has said why
      leftOut_.insert(draw.model);
      continue;
    }
    // Has to live until add returns, because the parts point at its textures.
    std::vector<ModelImage> images;
    const std::string refused = gpu.add(draw.model, toModelData(*model, images));
    if (!refused.empty()) {
      engine.log().error("the model " + draw.model + " is not drawn: " + refused);
      // Remembered so that the same error is not logged again every frame.
      leftOut_.insert(draw.model);
    }
  }
}

}  // namespace hd::platform
