/*
 * Turns checked model data into GL objects and keeps them by name. Adding a model uploads its
 * parts one by one, measures a bounding sphere from the source vertices, and then replaces
 * whatever held the name. The GL names are plain integers with no destructor of their own, so they
 * are freed only through releaseModel. That makes a current GL context necessary for clear and for
 * destroying a GpuModels that still holds models.
 */
#include "engine/platform/render/gpu_models.hpp"

#include <algorithm>
#include <cstddef>

namespace hd::platform {

namespace {

// With a buffer bound, GL reads the pointer argument of an attribute as a byte offset into that
// buffer.
void* offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

GLuint uploadTexture(const ModelImage& image) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are read without padding between them. This is context state and stays at 1 after the
  // upload.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Colours are used as they are stored, as the primitive shapes' are: no sRGB decoding.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  // The minifying filter below samples between mipmap levels, so the texture would be incomplete
  // without them.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

// Records the layout in the bound vertex array, taking the bound array buffer as the source. The
// attribute numbers must agree with the vertex shader's input locations.
void vertexLayout() {
  const auto stride = GLsizei(sizeof(ModelVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ModelVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ModelVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ModelVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribIPointer(3, 4, GL_UNSIGNED_SHORT, stride, offset(offsetof(ModelVertex, joints)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ModelVertex, weights)));
}

GpuModelPart upload(const ModelPart& part) {
  GpuModelPart gpu;
  gpu.indexCount = GLsizei(part.indices.size());
  gpu.baseColor = part.baseColor;
  gpu.roughness = part.roughness;
  gpu.skinned = part.skinned;
  gpu.outfit = part.outfit;
  std::vector<ModelVertex> vertices = part.vertices;
  for (ModelVertex& v : vertices) {
    // A part without skinning gets joint 0 at full weight whatever its data held, so both sorts of
    // part share one vertex layout. The change is made on a copy because the source is const.
    if (part.skinned) normaliseWeights(v);
    else v = ModelVertex{v.position, v.normal, v.uv, {0, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}};
  }
  glGenVertexArrays(1, &gpu.vao);
  glBindVertexArray(gpu.vao);
  glGenBuffers(1, &gpu.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ModelVertex)), vertices.data(), GL_STATIC_DRAW);
  vertexLayout();
  glGenBuffers(1, &gpu.indices);
  // The index buffer binding belongs to the vertex array, so it has to be made while that array is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(part.indices.size() * sizeof(std::uint32_t)), part.indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  if (part.texture) gpu.texture = uploadTexture(*part.texture);
  return gpu;
}

// The middle of the bounding box, not the average vertex: x from -1 to 3 gives 1 however the
// vertices are spread. With no vertices the two limits cancel to zero.
glm::vec3 centreOf(const ModelData& model) {
  glm::vec3 low(1e30f), high(-1e30f);
  for (const ModelPart& part : model.parts)
    for (const ModelVertex& v : part.vertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
    }
  return (low + high) * 0.5f;
}

float radiusAbout(const ModelData& model, glm::vec3 centre) {
  float farthest = 0.0f;
  for (const ModelPart& part : model.parts)
    for (const ModelVertex& v : part.vertices) farthest = std::max(farthest, glm::length(v.position - centre));
  return farthest;
}

}  // namespace

// Clearing the parts forgets the deleted names, so a second call on the same model does nothing.
void releaseModel(GpuModel& model) {
  for (GpuModelPart& p : model.parts) {
    if (p.vao) glDeleteVertexArrays(1, &p.vao);
    if (p.vertices) glDeleteBuffers(1, &p.vertices);
    if (p.indices) glDeleteBuffers(1, &p.indices);
    if (p.texture) glDeleteTextures(1, &p.texture);
  }
  model.parts.clear();
}

GpuModels::~GpuModels() { clear(); }

std::string GpuModels::add(const std::string& name, const ModelData& model) {
  if (std::string error = checkModel(model, name); !error.empty()) return error;
  GpuModel gpu;
  for (const ModelPart& part : model.parts) gpu.parts.push_back(upload(part));
  gpu.centre = centreOf(model);
  gpu.radius = radiusAbout(model, gpu.centre);
  // The old model is freed only once the new one is uploaded; assigning over it alone would leak
  // its GL objects.
  if (auto it = models_.find(name); it != models_.end()) releaseModel(it->second);
  models_[name] = std::move(gpu);
  return {};
}

// The pointer survives adding other names, since map entries do not move, but not clear(). Adding
// the same name again changes the model it points to.
const GpuModel* GpuModels::find(std::string_view name) const {
  auto it = models_.find(name);
  return it == models_.end() ? nullptr : &it->second;
}

void GpuModels::clear() {
  for (auto& [name, model] : models_) releaseModel(model);
  models_.clear();
}

}  // namespace hd::platform
