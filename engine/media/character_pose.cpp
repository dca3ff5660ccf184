/*
 * Mixes an avatar's weighted clip layers into one pose and converts that to joint matrices. pose()
 * gets each clip through bound(), which caches the lookup and the binding per model and clip name,
 * and samples into two scratch poses reused between calls.
 */
#include "engine/media/character_pose.hpp"

#include "engine/media/model_library.hpp"

namespace hd {

// Bindings are kept per avatar model; each holds the models it points into, so a model the
// library has let go of stays whole while it is bound.
const CharacterPoser::Bound* CharacterPoser::bound(ModelLibrary& models, const std::shared_ptr<const Model>& avatar,
                                                   const std::string& clipName) {
  const auto key = std::make_pair(avatar.get(), clipName);
  auto it = bindings_.find(key);
  if (it == bindings_.end()) {
    Bound b;
    b.avatar = avatar;
    if (const AnimationClip* own = avatar->findClip(clipName)) {
      b.clip = own;
    } else if (auto shared = models.model(sharedClips_)) {
      // The clip pointer is taken before shared is moved into owner, which then keeps that model
      // alive.
      b.clip = shared->findClip(clipName);
      b.owner = std::move(shared);
    }
    if (b.clip) b.binding = bindClip(*b.clip, avatar->skins.front());
    // Failed lookups are stored too, so a missing clip is not searched for again under the same
    // key.
    it = bindings_.emplace(key, std::move(b)).first;
  }
  return it->second.clip ? &it->second : nullptr;
}

bool CharacterPoser::pose(ModelLibrary& models, const std::shared_ptr<const Model>& avatar,
                          const std::vector<Animator::PoseLayer>& layers, std::vector<glm::mat4>& out) {
  out.clear();
  if (!avatar || avatar->skins.empty()) return false;
  const Skeleton& skeleton = avatar->skins.front();
  float total = 0;
  for (const Animator::PoseLayer& layer : layers) {
    const Bound* b = layer.weight > 0 ? bound(models, avatar, layer.clip) : nullptr;
    if (!b) continue;
    const ClipWrap wrap = layer.loops ? ClipWrap::Loop : ClipWrap::Clamp;
    if (total == 0) {
      sampleClip(*b->clip, b->binding, skeleton, layer.time, wrap, mixed_);
    } else {
      sampleClip(*b->clip, b->binding, skeleton, layer.time, wrap, sample_);
      // Dividing by the running total keeps the mix in proportion: for weights 0.3, 0.2 and 0.5
      // the second layer gets a share of 0.4 and the third 0.5.
      blendPoses(mixed_, sample_, layer.weight / (total + layer.weight), mixed_);
    }
    total += layer.weight;
  }
  if (total == 0) mixed_ = restPose(skeleton);
  jointMatrices(skeleton, mixed_, out);
  return true;
}

}  // namespace hd
