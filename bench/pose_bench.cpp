// Posing a skinned character each frame: two clips sampled on a 19-joint skeleton (the humanoid
// rig's size), blended (the idle/walk mix) and turned into joint matrices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/media/skeleton_pose.hpp"

namespace {

constexpr int kJoints = 19;
constexpr int kKeys = 31;

hd::Skeleton chain() {
  hd::Skeleton s;
  for (int j = 0; j < kJoints; ++j) {
    s.jointNames.push_back("Joint" + std::to_string(j));
    s.parents.push_back(j - 1);
    s.parentsFirst.push_back(j);
    s.restTranslation.push_back({0, j == 0 ? 0.9f : 0.1f, 0});
    s.restRotation.push_back(hd::Quat(1, 0, 0, 0));
    s.restScale.push_back(hd::Vec3(1));
    s.inverseBind.push_back(glm::mat4(1));
  }
  return s;
}

// Every joint turns with its own phase; the root also moves. Keys at 30 a second.
hd::AnimationClip swing(float phase) {
  hd::AnimationClip clip;
  clip.length = 1;
  for (int j = 0; j < kJoints; ++j) {
    hd::AnimationChannel c;
    c.joint = "Joint" + std::to_string(j);
    c.path = hd::ChannelPath::Rotation;
    for (int k = 0; k < kKeys; ++k) {
      c.times.push_back(float(k) / (kKeys - 1));
      hd::Quat q = glm::angleAxis(0.4f * std::sin(phase + float(j + k) * 0.2f), hd::Vec3(1, 0, 0));
      c.values.push_back({q.x, q.y, q.z, q.w});
    }
    clip.channels.push_back(c);
  }
  hd::AnimationChannel root{"Joint0", hd::ChannelPath::Translation, hd::Interpolation::Linear, {0, 1},
                            {{0, 0.9f, 0, 0}, {0, 0.95f, 0, 0}}, {0, 0.9f, 0}};
  clip.channels.push_back(root);
  return clip;
}

void BM_PoseTwoClipsBlended(benchmark::State& state) {
  hd::Skeleton skeleton = chain();
  hd::AnimationClip idle = swing(0), walk = swing(1);
  hd::ClipBinding idleBinding = hd::bindClip(idle, skeleton), walkBinding = hd::bindClip(walk, skeleton);
  hd::SkeletonPose a, b, mixed;
  std::vector<glm::mat4> matrices;
  double t = 0;
  for (auto _ : state) {
    t += 1.0 / 60;
    hd::sampleClip(idle, idleBinding, skeleton, t, hd::ClipWrap::Loop, a);
    hd::sampleClip(walk, walkBinding, skeleton, t, hd::ClipWrap::Loop, b);
    hd::blendPoses(a, b, 0.3f, mixed);
    hd::jointMatrices(skeleton, mixed, matrices);
    benchmark::DoNotOptimize(matrices.data());
  }
}
BENCHMARK(BM_PoseTwoClipsBlended)->Unit(benchmark::kMicrosecond);

}  // namespace
