#pragma once
// Draws a named model (content/models/NAME.glb) on its object: the parts every outfit shares
// plus the parts of the outfit chosen by number (0 day clothes, 1 night clothes, ...). A skinned
// model takes its joints' matrices from `jointMatrices`, asked by the renderer once per drawn frame
// (and by the joint attachments that follow it). Unless code
// sets one, the nearest animator on the object or up its parents poses it (its clip layers, see
// Animator); with no animator it stands in its bind pose.
#include <functional>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/color.hpp"

namespace hd {

struct Model;

class ModelRenderer : public Component {
 public:
  // Each joint's matrix from its bind pose to where it is now, in the model's own space, in
  // the skin's joint order.
  using JointMatrices = std::function<std::span<const glm::mat4>()>;

  std::string model;  // the file stem; "" draws nothing
  int outfit = 0;
  Color tint{1.0f, 1.0f, 1.0f, 1.0f};  // times every part's own colour
  bool castShadows = true;
  float fade = 0.0f;  // 0 as drawn .. 1 gone, as MeshRenderer's
  JointMatrices jointMatrices;

  void awake() override;

 private:
  std::span<const glm::mat4> poseFromAnimator();

  std::shared_ptr<class CharacterPoser> poser_;
  std::vector<glm::mat4> joints_;
  // What joints_ were posed from: asked again for the same, they are not worked out again.
  std::shared_ptr<const Model> posedModel_;
  std::vector<Animator::PoseLayer> posedLayers_;
};

}  // namespace hd
