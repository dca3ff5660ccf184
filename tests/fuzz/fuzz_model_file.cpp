// Any bytes as a .glb model, read whole and clips-only: the reader answers with a model or an
// error that names the file. A model that reads is posed: every clip sampled on every skin and
// turned into joint matrices, so what the reader lets through is safe to draw.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/content/model_file.hpp"
#include "engine/media/skeleton_pose.hpp"

namespace {

void pose(const hd::Model& model) {
  hd::SkeletonPose a, b, mixed;
  std::vector<glm::mat4> matrices;
  for (const hd::Skeleton& skin : model.skins)
    for (const hd::AnimationClip& clip : model.clips) {
      hd::ClipBinding binding = hd::bindClip(clip, skin);
      hd::sampleClip(clip, binding, skin, clip.length * 0.5, hd::ClipWrap::Loop, a);
      hd::sampleClip(clip, binding, skin, clip.length + 1, hd::ClipWrap::Clamp, b);
      hd::blendPoses(a, b, 0.5f, mixed);
      hd::jointMatrices(skin, mixed, matrices);
    }
}

void read(const std::uint8_t* data, std::size_t size, hd::ModelDetail detail) {
  try {
    pose(hd::parseModel(data, size, "fuzz.glb", detail));
  } catch (const hd::ModelFileError& e) {
    if (e.error.file != "fuzz.glb" || e.error.message.empty()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  read(data, size, hd::ModelDetail::ClipsOnly);
  read(data, size, hd::ModelDetail::Full);
  return 0;
}
