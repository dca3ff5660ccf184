#pragma once
// The unit meshes on the GPU and their instance buffers: each call draws every instance of one
// shape in a single instanced draw, so thousands of boxes cost a handful of draw calls. Every
// shape has a buffer for each pass it is drawn in (opaque, translucent, the sun's shadow, the
// contact shadows), twice over and used
// in turn by frames, so a frame never writes what the frame before may still be reading and
// the attribute layout never changes (the software renderer compiles a fetch per layout).
// Vertex attributes: 0 position, 1 normal; per instance 2-5 the model matrix's columns,
// 6 the normal scale, 7 the colour.
#include <array>
#include <cstddef>

#include "engine/platform/gl/gl_api.hpp"

#include "engine/platform/render/primitive_mesh.hpp"

namespace hd::platform {

struct MeshInstance;

enum class MeshPass : int { Opaque, Translucent, Shadow, Contact };
inline constexpr int kMeshPassCount = 4;

class MeshBatches {
 public:
  MeshBatches() = default;
  ~MeshBatches();
  MeshBatches(const MeshBatches&) = delete;
  MeshBatches& operator=(const MeshBatches&) = delete;

  void init();
  void beginFrame() { current_ = 1 - current_; }
  bool twoSided(MeshShape shape) const { return meshes_[std::size_t(shape)].twoSided; }
  // Uploads and draws `count` instances of `shape` with the program in use; once per shape
  // and pass in a frame.
  void draw(MeshShape shape, MeshPass pass, const MeshInstance* instances, std::size_t count);

 private:
  struct GpuMesh {
    GLuint vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    bool twoSided = false;
  };
  struct Slot {
    GLuint vao = 0, instances = 0;
    std::size_t capacity = 0;
  };
  Slot& slot(MeshShape shape, MeshPass pass) { return slots_[std::size_t(shape)][std::size_t(pass)][current_]; }

  std::array<GpuMesh, kMeshShapeCount> meshes_{};
  std::array<std::array<std::array<Slot, 2>, kMeshPassCount>, kMeshShapeCount> slots_{};
  int current_ = 0;
};

}  // namespace hd::platform
