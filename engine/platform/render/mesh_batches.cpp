/*
 * Draws many copies of a unit shape with one instanced call per shape and pass. init uploads the
 * fixed geometry once and builds a vertex array and an instance buffer for each shape, pass and
 * frame parity; draw then fills the current slot's buffer and issues the call. beginFrame flips
 * that parity, so it belongs before a frame's first draw. Both init and the destructor need a
 * current GL context.
 */
#include "engine/platform/render/mesh_batches.hpp"

#include <cstdint>

#include "engine/platform/render/scene_collector.hpp"

namespace hd::platform {

namespace {

void* offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Attribute pointers capture the buffer bound to GL_ARRAY_BUFFER at the time of the call, so the
// slot's vertex array and instance buffer must both be bound first.
void instanceAttributes() {
  const auto stride = GLsizei(sizeof(MeshInstance));
  for (GLuint col = 0; col < 4; ++col) {
    glEnableVertexAttribArray(2 + col);
    // A mat4 spans four attribute locations of one column each; column 2 goes to location 4, 32
    // bytes into the matrix.
    glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshInstance, model) + col * 16));
    glVertexAttribDivisor(2 + col, 1);
  }
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshInstance, normalScale)));
  glVertexAttribDivisor(6, 1);
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshInstance, color)));
  glVertexAttribDivisor(7, 1);
}

}  // namespace

// Names still zero are skipped, so an object whose init never ran makes no GL call.
MeshBatches::~MeshBatches() {
  for (auto& shape : slots_)
    for (auto& pass : shape)
      for (Slot& s : pass) {
        if (s.vao) glDeleteVertexArrays(1, &s.vao);
        if (s.instances) glDeleteBuffers(1, &s.instances);
      }
  for (GpuMesh& m : meshes_) {
    if (m.vertices) glDeleteBuffers(1, &m.vertices);
    if (m.indices) glDeleteBuffers(1, &m.indices);
  }
}

void MeshBatches::init() {
  for (int s = 0; s < kMeshShapeCount; ++s) {
    const MeshData data = buildMesh(MeshShape(s));
    GpuMesh& m = meshes_[std::size_t(s)];
    m.indexCount = GLsizei(data.indices.size());
    m.twoSided = data.twoSided;
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    for (auto& pass : slots_[std::size_t(s)])
      for (Slot& slot : pass) {
        glGenVertexArrays(1, &slot.vao);
        glBindVertexArray(slot.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, normal)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glGenBuffers(1, &slot.instances);
        glBindBuffer(GL_ARRAY_BUFFER, slot.instances);
        instanceAttributes();
      }
  }
  glBindVertexArray(0);
}

void MeshBatches::draw(MeshShape shape, MeshPass pass, const MeshInstance* instances, std::size_t count) {
  if (count == 0) return;
  Slot& s = slot(shape, pass);
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.instances);
  if (count > s.capacity) {
    // Half as much again plus 16 keeps slowly growing counts from reallocating every frame: 100
    // instances reserve 166. The buffer keeps its name, so the attribute pointers recorded in init
    // stay valid.
    s.capacity = count + count / 2 + 16;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.capacity * sizeof(MeshInstance)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(count * sizeof(MeshInstance)), instances);
  glDrawElementsInstanced(GL_TRIANGLES, meshes_[std::size_t(shape)].indexCount, GL_UNSIGNED_SHORT, nullptr,
                          GLsizei(count));
}

}  // namespace hd::platform
