#pragma once
// One model to draw this frame, as the scene collector found it: which model and outfit, where,
// and where its joints' matrices are in the frame's joint list. No GL here.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace hd::platform {

struct ModelDraw {
  std::string model;
  int outfit = 0;
  glm::mat4 world{1.0f};
  glm::vec3 normalScale{1.0f};  // 1/scale², which turns the world matrix's upper 3x3 into the normal transform
  glm::vec4 tint{1.0f};
  std::uint32_t firstJoint = 0;
  std::uint32_t jointCount = 0;  // 0: the bind pose
  bool castsShadow = true;
  bool shadowOnly = false;  // faded out of the view, still in the sun's way
  // See-through (tint alpha below 1): drawn after the opaque scene, blended.
  bool translucent() const { return tint.a < 0.999f; }
};

struct ModelDrawList {
  std::vector<ModelDraw> draws;
  std::vector<glm::mat4> joints;  // every draw's, one after the other

  void clear() {
    draws.clear();
    joints.clear();
  }
};

}  // namespace hd::platform
