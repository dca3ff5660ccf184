/*
 * Looks up joints, clips and meshes by exact name in a linear scan: the first match wins, and a
 * miss gives -1 or nullptr.
 */
#include "engine/media/model.hpp"

namespace hd {

int Skeleton::findJoint(const std::string& jointName) const {
  for (std::size_t i = 0; i < jointNames.size(); ++i)
    if (jointNames[i] == jointName) return int(i);
  return -1;
}

// The result points into clips, so it lasts only while the model lives and that vector is
// unchanged.
const AnimationClip* Model::findClip(const std::string& clipName) const {
  for (const auto& clip : clips)
    if (clip.name == clipName) return &clip;
  return nullptr;
}

const Mesh* Model::findMesh(const std::string& nodeName) const {
  for (const auto& mesh : meshes)
    if (mesh.node == nodeName) return &mesh;
  return nullptr;
}

}  // namespace hd
