#pragma once
// The unit meshes the scene renderer draws content shapes with, built once on the CPU.
// Sizes: box 1x1x1; sphere 1 across; capsule 1 across and 2 tall (standing people);
// cylinder 1 across and 1 tall; plane 1x1 lying in x-z facing up; quad 1x1 standing in x-y
// facing -z (towards a camera behind it). The renderer's own marks: a flat arrow in x-z
// pointing +z (footstep guides), an open column 1 across and 1 tall (trigger glows) and a
// disc 1 across in x-y facing -z (world sprites). Every shape is centred on the origin.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace hd::platform {

enum class MeshShape : int { Box, Sphere, Capsule, Cylinder, Plane, Quad, Arrow, Column, Disc };
inline constexpr int kMeshShapeCount = 9;

struct MeshVertex {
  float position[3];
  float normal[3];
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;
  // Flat shapes seen from both sides: drawn without culling, lit on the side facing the eye.
  bool twoSided = false;
};

// Triangles wind counter-clockwise seen from the side their normal points to.
MeshData buildMesh(MeshShape shape);
// The mesh for a content shape name ("box", "sphere" ...); nullopt for "none" or unknown names.
std::optional<MeshShape> meshShapeFor(std::string_view contentShape);

}  // namespace hd::platform
