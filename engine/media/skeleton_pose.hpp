#pragma once
// Poses a skeleton from animation clips: samples a clip at a time, blends two poses (cross-fades,
// the idle/walk mix) and turns a pose into the joint matrices a skinned mesh is drawn with.
//
// Clips play by joint name, so a clip made on one skeleton plays on any with the same names and
// other bone lengths: a joint takes its rotation (and scale) from the clip and keeps the target
// skeleton's own rest translation, so bones keep their lengths. Only the roots move: their
// translation is the clip's motion from its own rest, scaled by the ratio of the two roots' rest
// offsets (a shorter skeleton keeps its feet on the floor and takes shorter steps).
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/media/model.hpp"

namespace hd {

struct JointPose {
  Vec3 translation{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
};

// One per joint, in the skeleton's order.
using SkeletonPose = std::vector<JointPose>;

enum class ClipWrap { Loop, Clamp };

// Which joint of a skeleton each of a clip's channels drives (-1: no joint of that name).
// Made once per clip and skeleton; sampling through it finds no names.
struct ClipBinding {
  std::vector<int> jointOfChannel;
};

ClipBinding bindClip(const AnimationClip& clip, const Skeleton& skeleton);

SkeletonPose restPose(const Skeleton& skeleton);

// The clip at `seconds`: looped (wrapped into the clip's length) or clamped to its ends. Joints
// the clip does not drive keep their rest pose.
void sampleClip(const AnimationClip& clip, const ClipBinding& binding, const Skeleton& skeleton, double seconds,
                ClipWrap wrap, SkeletonPose& out);

// a at weight 0, b at 1: translations and scales mixed linearly, rotations along the short arc.
// The poses must be of the same skeleton.
void blendPoses(const SkeletonPose& a, const SkeletonPose& b, float weight, SkeletonPose& out);

// Each joint's place in the model (its parents' transforms applied).
void globalJointTransforms(const Skeleton& skeleton, const SkeletonPose& pose, std::vector<glm::mat4>& out);
// What the vertex shader multiplies by: each joint's global transform times its inverse bind.
void jointMatrices(const Skeleton& skeleton, const SkeletonPose& pose, std::vector<glm::mat4>& out);

}  // namespace hd
