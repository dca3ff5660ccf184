/*
 * A clip and a time become joint matrices in stages. bindClip resolves joint names to indices
 * once; sampleClip fills a pose of parent-relative transforms, starting from rest and overwriting
 * what the channels drive; blendPoses can mix two such poses; jointMatrices chains a pose through
 * the parents and applies the inverse binds. Poses, rest arrays, parents and matrices all share
 * the skeleton's joint index. The per-frame functions write into storage the caller passes in, so
 * it can be reused.
 */
#include "engine/media/skeleton_pose.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace hd {

namespace {

// A length of zero, below zero or NaN gives time 0. fmod keeps the sign of its input, so a
// negative time is shifted up: -0.5 s in a 2 s loop becomes 1.5 s. Looping at exactly the length
// gives 0, while Clamp stays on the end.
double clipTime(double seconds, double length, ClipWrap wrap) {
  if (!(length > 0)) return 0;
  if (wrap == ClipWrap::Clamp) return std::clamp(seconds, 0.0, length);
  double t = std::fmod(seconds, length);
  return t < 0 ? t + length : t;
}

Vec4 lerpValue(const Vec4& a, const Vec4& b, float f, bool rotation) {
  if (!rotation) return a + (b - a) * f;
  // Channel values hold a quaternion as x, y, z, w, but the Quat constructor takes w first.
  Quat q = glm::slerp(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), f);
  return {q.x, q.y, q.z, q.w};
}

// The channel's value at `t`: held before the first key and after the last.
Vec4 sampleChannel(const AnimationChannel& channel, float t) {
  const std::vector<float>& times = channel.times;
  if (times.empty()) return {0.0f, 0.0f, 0.0f, 1.0f};
  // The first key strictly later than t, which needs the times in ascending order. With keys at 0,
  // 1 and 2 and t = 1, next is the key at 2, so k = 2 and the blend starts from key 1 with f = 0.
  auto next = std::upper_bound(times.begin(), times.end(), t);
  if (next == times.begin()) return channel.values.front();
  if (next == times.end()) return channel.values.back();
  std::size_t k = std::size_t(next - times.begin());
  const Vec4& a = channel.values[k - 1];
  if (channel.interpolation == Interpolation::Step) return a;
  float span = times[k] - times[k - 1];
  float f = span > 0 ? (t - times[k - 1]) / span : 0.0f;
  return lerpValue(a, channel.values[k], f, channel.path == ChannelPath::Rotation);
}

// The root's translation on the target: its own rest plus the clip's motion, scaled by how far
// the two roots sit from their origins.
Vec3 retargetRoot(const Vec3& clipValue, const Vec3& sourceRest, const Vec3& targetRest) {
  float sourceLength = glm::length(sourceRest);
  // With root rests 1.0 and 0.8 from their origins, a clip motion of 0.5 becomes 0.4. A source
  // root resting at its origin gives no ratio, so its motion is taken unscaled.
  float scale = sourceLength > 1e-6f ? glm::length(targetRest) / sourceLength : 1.0f;
  return targetRest + (clipValue - sourceRest) * scale;
}

}  // namespace

ClipBinding bindClip(const AnimationClip& clip, const Skeleton& skeleton) {
  ClipBinding binding;
  binding.jointOfChannel.reserve(clip.channels.size());
  // Unmatched channels keep their entry too, so the list stays index for index with the clip's
  // channels.
  for (const auto& channel : clip.channels) binding.jointOfChannel.push_back(skeleton.findJoint(channel.joint));
  return binding;
}

namespace {

// In place, so a pose sampled every frame keeps its storage.
void fillRestPose(const Skeleton& skeleton, SkeletonPose& pose) {
  pose.resize(skeleton.jointNames.size());
  for (std::size_t j = 0; j < pose.size(); ++j) {
    pose[j].translation = skeleton.restTranslation[j];
    pose[j].rotation = skeleton.restRotation[j];
    pose[j].scale = skeleton.restScale[j];
  }
}

}  // namespace

SkeletonPose restPose(const Skeleton& skeleton) {
  SkeletonPose pose;
  fillRestPose(skeleton, pose);
  return pose;
}

void sampleClip(const AnimationClip& clip, const ClipBinding& binding, const Skeleton& skeleton, double seconds,
                ClipWrap wrap, SkeletonPose& out) {
  // Whatever the last sample left in the pose is overwritten first, so undriven joints cannot keep
  // old motion.
  fillRestPose(skeleton, out);
  // Wrapped as a double and narrowed only afterwards, so a long running time keeps its precision.
  float t = float(clipTime(seconds, clip.length, wrap));
  std::size_t channels = std::min(clip.channels.size(), binding.jointOfChannel.size());
  for (std::size_t c = 0; c < channels; ++c) {
    int joint = binding.jointOfChannel[c];
    if (joint < 0 || std::size_t(joint) >= out.size()) continue;
    const AnimationChannel& channel = clip.channels[c];
    Vec4 v = sampleChannel(channel, t);
    JointPose& p = out[std::size_t(joint)];
    switch (channel.path) {
      case ChannelPath::Rotation: p.rotation = glm::normalize(Quat(v.w, v.x, v.y, v.z)); break;
      case ChannelPath::Scale: p.scale = Vec3(v); break;
      case ChannelPath::Translation:
        // Below the root, bones keep the target's lengths.
        if (skeleton.parents[std::size_t(joint)] == -1)
          p.translation = retargetRoot(Vec3(v), channel.sourceRestTranslation, skeleton.restTranslation[std::size_t(joint)]);
        break;
    }
  }
}

void blendPoses(const SkeletonPose& a, const SkeletonPose& b, float weight, SkeletonPose& out) {
  // The size is taken before the resize and each field is read before it is written, so out may be
  // a or b itself.
  std::size_t n = std::min(a.size(), b.size());
  out.resize(n);
  float w = std::clamp(weight, 0.0f, 1.0f);
  for (std::size_t j = 0; j < n; ++j) {
    out[j].translation = glm::mix(a[j].translation, b[j].translation, w);
    out[j].scale = glm::mix(a[j].scale, b[j].scale, w);
    out[j].rotation = glm::normalize(glm::slerp(a[j].rotation, b[j].rotation, w));
  }
}

void globalJointTransforms(const Skeleton& skeleton, const SkeletonPose& pose, std::vector<glm::mat4>& out) {
  out.assign(pose.size(), glm::mat4(1.0f));
  // A parent's global matrix must be finished before its children read it, hence this order rather
  // than index order.
  for (int j : skeleton.parentsFirst) {
    if (j < 0 || std::size_t(j) >= pose.size()) continue;
    const JointPose& p = pose[std::size_t(j)];
    // Applied right to left: scale, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), p.translation) * glm::mat4_cast(p.rotation) *
                      glm::scale(glm::mat4(1.0f), p.scale);
    int parent = skeleton.parents[std::size_t(j)];
    out[std::size_t(j)] = (parent < 0 ? skeleton.rootParentTransform : out[std::size_t(parent)]) * local;
  }
}

void jointMatrices(const Skeleton& skeleton, const SkeletonPose& pose, std::vector<glm::mat4>& out) {
  globalJointTransforms(skeleton, pose, out);
  // Done only after every global is complete: a child built on a parent already multiplied by its
  // inverse bind would be misplaced.
  for (std::size_t j = 0; j < out.size() && j < skeleton.inverseBind.size(); ++j) out[j] = out[j] * skeleton.inverseBind[j];
}

}  // namespace hd
