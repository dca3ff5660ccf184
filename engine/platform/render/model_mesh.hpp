#pragma once
// A model as the renderer takes it, whatever file it came from: parts of triangles, each with
// its material (base colour times an optional RGBA8 texture, roughness) and, when skinned, up to
// four joints per vertex. Filled from plain arrays; checked before anything reaches the GPU.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace hd::platform {

// The most joints one skin may have: the shader's joint table holds this many per instance.
inline constexpr int kMaxModelJoints = 64;

struct ModelVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  std::uint16_t joints[4] = {0, 0, 0, 0};  // as wide as files store them, so none is cut short
  float weights[4] = {1.0f, 0.0f, 0.0f, 0.0f};
};

struct ModelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA8, rows from the top (v = 0 is the top row)
};

struct ModelPart {
  std::string name;  // the mesh node's, for messages
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
  glm::vec4 baseColor{1.0f};
  float roughness = 1.0f;
  const ModelImage* texture = nullptr;  // none: the base colour alone; read while uploading only
  bool skinned = false;
  int jointCount = 0;  // the skin's joints; every vertex's joints are below it
  int outfit = -1;     // -1 worn with every outfit (the body), else the outfit number it belongs to
};

struct ModelData {
  std::vector<ModelPart> parts;
};

// "" or what is wrong with the part, naming it and the model: no triangles, an index past the
// vertices, a joint past the skin, a vertex with no weight, a texture whose pixels do not fill it.
std::string checkModelPart(const ModelPart& part, std::string_view model);
// The first complaint of any part, or "".
std::string checkModel(const ModelData& model, std::string_view name);

// The vertex weights scaled to add up to one (files store them rounded).
void normaliseWeights(ModelVertex& vertex);

}  // namespace hd::platform
