/*
 * Checks model parts before upload and reports the first fault as text, with an empty string
 * meaning none was found. checkModel passes each part to checkModelPart, which runs firstProblem
 * and puts the model's and part's names in front of its answer. The check does not rescale
 * weights, so normaliseWeights is a separate step for whoever fills the vertices.
 */
#include "engine/platform/render/model_mesh.hpp"

#include <cmath>

namespace hd::platform {

namespace {

std::string where(const ModelPart& part, std::string_view model) {
  return "model \"" + std::string(model) + "\", part \"" + part.name + "\": ";
}

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string checkVertex(const ModelPart& part, std::size_t i) {
  const ModelVertex& v = part.vertices[i];
  const std::string which = "vertex " + std::to_string(i);
  if (!finite(v.position) || !finite(v.normal) || !std::isfinite(v.uv.x) || !std::isfinite(v.uv.y))
    return which + " is not a finite number";
  if (!part.skinned) return {};
  float total = 0.0f;
  for (int k = 0; k < 4; ++k) {
    if (!std::isfinite(v.weights[k]) || v.weights[k] < 0.0f)
      return which + " has weight " + std::to_string(v.weights[k]) + " (weights are 0 or more)";
    // Only a joint with weight must exist: joint 70 at weight 0 passes, and the shader clamps its
    // index to 63.
    if (v.weights[k] > 0.0f && int(v.joints[k]) >= part.jointCount)
      return which + " names joint " + std::to_string(v.joints[k]) + " of a skin with " +
             std::to_string(part.jointCount) + " joints";
    total += v.weights[k];
  }
  if (total <= 1e-6f) return which + " has no weight on any joint";
  return {};
}

std::string checkTexture(const ModelImage& image) {
  // Sizes are checked first so that a negative one never reaches the unsigned product below; 4 by
  // 2 pixels need 32 bytes.
  if (image.width <= 0 || image.height <= 0)
    return "its texture is " + std::to_string(image.width) + "x" + std::to_string(image.height) + " pixels";
  const std::size_t wanted = std::size_t(image.width) * std::size_t(image.height) * 4;
  if (image.pixels.size() != wanted)
    return "its " + std::to_string(image.width) + "x" + std::to_string(image.height) + " texture has " +
           std::to_string(image.pixels.size()) + " bytes of pixels, not " + std::to_string(wanted);
  return {};
}

std::string firstProblem(const ModelPart& part) {
  if (part.vertices.empty() || part.indices.empty()) return "it has no triangles";
  if (part.indices.size() % 3 != 0)
    return std::to_string(part.indices.size()) + " indices do not make whole triangles";
  // An index past the vertices would make the GPU read outside the vertex buffer.
  for (std::size_t i = 0; i < part.indices.size(); ++i)
    if (part.indices[i] >= part.vertices.size())
      return "index " + std::to_string(i) + " is " + std::to_string(part.indices[i]) + ", past its " +
             std::to_string(part.vertices.size()) + " vertices";
  // Comes before the vertices, whose joints are compared with jointCount; with it in range, each
  // weighted joint also fits the shader's table.
  if (part.skinned && (part.jointCount < 1 || part.jointCount > kMaxModelJoints))
    return "its skin has " + std::to_string(part.jointCount) + " joints (1 to " + std::to_string(kMaxModelJoints) +
           " are drawn)";
  for (std::size_t i = 0; i < part.vertices.size(); ++i)
    if (std::string e = checkVertex(part, i); !e.empty()) return e;
  if (!std::isfinite(part.roughness)) return "its roughness is not a finite number";
  return part.texture ? checkTexture(*part.texture) : std::string();
}

}  // namespace

std::string checkModelPart(const ModelPart& part, std::string_view model) {
  std::string problem = firstProblem(part);
  return problem.empty() ? problem : where(part, model) + problem;
}

std::string checkModel(const ModelData& model, std::string_view name) {
  if (model.parts.empty()) return "model \"" + std::string(name) + "\" has no parts";
  for (const ModelPart& part : model.parts)
    if (std::string e = checkModelPart(part, name); !e.empty()) return e;
  return {};
}

void normaliseWeights(ModelVertex& vertex) {
  const float total = vertex.weights[0] + vertex.weights[1] + vertex.weights[2] + vertex.weights[3];
  // Dividing by a negative total would turn weights such as -1, 0, 0, 0 into valid ones, so they
  // are left for checkVertex to refuse. Otherwise 0.5, 0.25, 0.25, 0.25 add up to 1.25 and become
  // 0.4, 0.2, 0.2, 0.2.
  if (total <= 0.0f) return;
  for (float& w : vertex.weights) w /= total;
}

}  // namespace hd::platform
