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

// Asked only by the renderer, so a headless run never reads a model for this.
std::span<const glm::mat4> ModelRenderer::poseFromAnimator() {
  joints_.clear();
  const Animator* animator = gameObject() ? gameObject()->getComponentInParent<Animator>() : nullptr;
  if (!animator || !Engine::exists() || !engine().hasService<ModelLibrary>()) return {};
  auto& models = engine().service<ModelLibrary>();
  poser_->pose(models, models.model(model), animator->poseLayers(), joints_);
  return joints_;
}

}  // namespace hd
