// Opaque batches go nearest first and each is near to far, so what is in front is drawn before
// what it hides.
#include "engine/platform/render/draw_order.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/render/scene_collector.hpp"

namespace hd::test {
namespace {

using platform::MeshShape;

platform::MeshInstance at(float z) {
  platform::MeshInstance m;
  m.model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, z));
  return m;
}

TEST(DrawOrderTest, BatchesGoByTheirNearestInstanceAndEachRunsNearToFar) {
  platform::InstancesByShape runs;
  auto& boxes = runs[std::size_t(MeshShape::Box)];
  boxes = {at(30), at(4), at(12)};
  runs[std::size_t(MeshShape::Capsule)] = {at(2)};
  runs[std::size_t(MeshShape::Plane)] = {at(50), at(-8)};  // one behind the eye, 8 away
  const auto order = platform::orderNearestFirst(runs, glm::vec3(0, 0, 0));
  EXPECT_EQ(order[0], MeshShape::Capsule);
  EXPECT_EQ(order[1], MeshShape::Box);
  EXPECT_EQ(order[2], MeshShape::Plane);
  EXPECT_FLOAT_EQ(boxes[0].model[3][2], 4);
  EXPECT_FLOAT_EQ(boxes[1].model[3][2], 12);
  EXPECT_FLOAT_EQ(boxes[2].model[3][2], 30);
  // Empty batches come after every drawn one, in their own order.
  for (int i = 3; i < platform::kMeshShapeCount; ++i) EXPECT_TRUE(runs[std::size_t(order[i])].empty()) << i;
  EXPECT_LT(int(order[3]), int(order[4]));
}

}  // namespace
}  // namespace hd::test
