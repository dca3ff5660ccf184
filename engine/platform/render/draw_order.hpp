#pragma once
// The order opaque instances are drawn in, so the depth test spares the shading of what is
// hidden: each mesh's instances near to far, and the meshes' batches by their nearest
// instance, nearest first.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/render/primitive_mesh.hpp"

namespace hd::platform {

struct MeshInstance;

using InstancesByShape = std::array<std::vector<MeshInstance>, kMeshShapeCount>;

// Sorts every shape's instances in `runs` near to far from `eye` and returns the shapes in
// the order to draw their batches (empty ones last).
std::array<MeshShape, kMeshShapeCount> orderNearestFirst(InstancesByShape& runs, glm::vec3 eye);

}  // namespace hd::platform
