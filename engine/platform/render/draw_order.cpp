/*
 * Sorts each shape's instances by distance from the eye, then ranks the shapes by the first
 * instance of each sorted run.
 */
#include "engine/platform/render/draw_order.hpp"

#include <algorithm>

#include "engine/platform/render/scene_collector.hpp"

namespace hd::platform {

namespace {

// Measures to the instance's origin, the translation column of its matrix. Squared distances sort
// the same way and save a square root.
float distanceSquared(const MeshInstance& m, glm::vec3 eye) {
  const glm::vec3 d = glm::vec3(m.model[3]) - eye;
  return glm::dot(d, d);
}

}  // namespace

std::array<MeshShape, kMeshShapeCount> orderNearestFirst(InstancesByShape& runs, glm::vec3 eye) {
  const auto nearer = [&eye](const MeshInstance& a, const MeshInstance& b) {
    return distanceSquared(a, eye) < distanceSquared(b, eye);
  };
  std::array<MeshShape, kMeshShapeCount> order{};
  for (int s = 0; s < kMeshShapeCount; ++s) {
    std::sort(runs[std::size_t(s)].begin(), runs[std::size_t(s)].end(), nearer);
    order[std::size_t(s)] = MeshShape(s);
  }
  const auto firstDistance = [&](MeshShape s) {
    const auto& run = runs[std::size_t(s)];
    // Reads front(), so the runs must be sorted first. The huge value puts empty runs last, and
    // the stable sort keeps ties in enum order.
    return run.empty() ? 1e30f : distanceSquared(run.front(), eye);
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](MeshShape a, MeshShape b) { return firstDistance(a) < firstDistance(b); });
  return order;
}

}  // namespace hd::platform
