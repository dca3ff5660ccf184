#pragma once
// Turns an animator's clip layers into the joint matrices an avatar is drawn with. A clip is
// looked up in the avatar's own model first, then in the shared clip model, so the humanoid
// clips play on every person and the dog keeps its own.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/media/animator.hpp"
#include "engine/media/model.hpp"
#include "engine/media/skeleton_pose.hpp"

namespace hd {

class ModelLibrary;

class CharacterPoser {
 public:
  explicit CharacterPoser(std::string sharedClips = "HumanoidClips") : sharedClips_(std::move(sharedClips)) {}

  // One matrix per joint of the avatar's first skin; false (and `out` empty) when it has none.
  // A layer whose clip is nowhere is left out; with none left the avatar stands in its rest pose.
  bool pose(ModelLibrary& models, const std::shared_ptr<const Model>& avatar,
            const std::vector<Animator::PoseLayer>& layers, std::vector<glm::mat4>& out);

 private:
  struct Bound {
    std::shared_ptr<const Model> avatar;  // the key's model, kept so its address is not reused
    std::shared_ptr<const Model> owner;   // the shared clips' model, when the clip is there
    const AnimationClip* clip = nullptr;
    ClipBinding binding;
  };
  const Bound* bound(ModelLibrary& models, const std::shared_ptr<const Model>& avatar, const std::string& clip);

  std::string sharedClips_;
  std::map<std::pair<const Model*, std::string>, Bound> bindings_;  // (avatar, clip)
  SkeletonPose sample_, mixed_;
};

}  // namespace hd
