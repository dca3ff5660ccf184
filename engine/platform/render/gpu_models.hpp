#pragma once
// The models on the GPU by name: each part's vertex array, index buffer, texture (mipmapped)
// and material, uploaded once. What is refused is not uploaded, and a model already there
// under that name stays.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/gl/gl_api.hpp"
#include <glm/glm.hpp>

#include "engine/platform/render/model_mesh.hpp"

namespace hd::platform {

struct GpuModelPart {
  GLuint vao = 0, vertices = 0, indices = 0, texture = 0;  // texture 0: none
  GLsizei indexCount = 0;
  glm::vec4 baseColor{1.0f};
  float roughness = 1.0f;
  bool skinned = false;
  int outfit = -1;

  bool wornWith(int chosenOutfit) const { return outfit < 0 || outfit == chosenOutfit; }
};

struct GpuModel {
  std::vector<GpuModelPart> parts;
  glm::vec3 centre{0.0f};  // of its vertices in bind pose, for sorting by distance
  float radius = 0.0f;     // the farthest of them from the centre
};

class GpuModels {
 public:
  GpuModels() = default;
  ~GpuModels();
  GpuModels(const GpuModels&) = delete;
  GpuModels& operator=(const GpuModels&) = delete;

  // "" or why the model was refused (see checkModel). Needs the GL context current.
  std::string add(const std::string& name, const ModelData& model);
  const GpuModel* find(std::string_view name) const;
  std::size_t size() const { return models_.size(); }
  void clear();

 private:
  std::map<std::string, GpuModel, std::less<>> models_;
};

void releaseModel(GpuModel& model);

}  // namespace hd::platform
