#include "engine/media/model_renderer.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/character_pose.hpp"
#include "engine/media/model_library.hpp"

namespace hd {

void ModelRenderer::awake() {
  if (jointMatrices) return;
  poser_ = std::make_shared<CharacterPoser>();
  jointMatrices = [this] { return poseFromAnimator(); };
}

// Asked by the renderer, and by joint attachments only once the renderer has read the model, so
// a headless run never reads a model for this.
std::span<const glm::mat4> ModelRenderer::poseFromAnimator() {
  const Animator* animator = gameObject() ? gameObject()->getComponentInParent<Animator>() : nullptr;
  if (!animator || !Engine::exists() || !engine().hasService<ModelLibrary>()) {
    joints_.clear();
    posedModel_.reset();
    return {};
  }
  auto& models = engine().service<ModelLibrary>();
  std::shared_ptr<const Model> avatar = models.model(model);
  std::vector<Animator::PoseLayer> layers = animator->poseLayers();
  // The attachments on this body ask in the same frame as the renderer: one pose serves both.
  if (avatar && avatar == posedModel_ && layers == posedLayers_) return joints_;
  poser_->pose(models, avatar, layers, joints_);
  posedModel_ = std::move(avatar);
  posedLayers_ = std::move(layers);
  return joints_;
}

}  // namespace hd
