#include "engine/media/skeleton_pose.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace hd::test {
namespace {

constexpr float kHalfPi = 1.57079633f;

Quat aboutZ(float radians) { return glm::angleAxis(radians, Vec3(0, 0, 1)); }
Vec4 asValue(const Quat& q) { return {q.x, q.y, q.z, q.w}; }

// The angle about z of a rotation that turns about z only.
float zAngle(const Quat& q) {
  Vec3 x = q * Vec3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

// Hips at `hipHeight`, a spine of `spineLength` above them.
Skeleton twoJoints(float hipHeight, float spineLength) {
  Skeleton s;
  s.jointNames = {"Hips", "Spine"};
  s.parents = {-1, 0};
  s.parentsFirst = {0, 1};
  s.restTranslation = {{0, hipHeight, 0}, {0, spineLength, 0}};
  s.restRotation = {Quat(1, 0, 0, 0), Quat(1, 0, 0, 0)};
  s.restScale = {Vec3(1), Vec3(1)};
  s.inverseBind = {glm::translate(glm::mat4(1), Vec3(0, -hipHeight, 0)),
                   glm::translate(glm::mat4(1), Vec3(0, -hipHeight - spineLength, 0))};
  return s;
}

// Made on twoJoints(1, 0.5): the spine turns a quarter about z each second for 2 s, the hips
// move 2 forward; the spine's own translation is keyed too (as exporters write it).
AnimationClip walk() {
  AnimationClip clip;
  clip.name = "Walk";
  clip.length = 2;
  AnimationChannel spin{"Spine", ChannelPath::Rotation, Interpolation::Linear, {0, 1, 2},
                        {asValue(aboutZ(0)), asValue(aboutZ(kHalfPi)), asValue(aboutZ(2 * kHalfPi))}, {0, 0.5f, 0}};
  AnimationChannel stride{"Hips", ChannelPath::Translation, Interpolation::Linear, {0, 2}, {{0, 1, 0, 0}, {0, 1, 2, 0}},
                          {0, 1, 0}};
  AnimationChannel spineSlide{"Spine", ChannelPath::Translation, Interpolation::Linear, {0, 2},
                              {{0, 0.5f, 0, 0}, {0, 0.5f, 0, 0}}, {0, 0.5f, 0}};
  clip.channels = {spin, stride, spineSlide};
  return clip;
}

SkeletonPose sampled(const AnimationClip& clip, const Skeleton& s, double t, ClipWrap wrap) {
  SkeletonPose pose;
  sampleClip(clip, bindClip(clip, s), s, t, wrap, pose);
  return pose;
}

struct TimeCase {
  double seconds;
  ClipWrap wrap;
  float spineTurns;  // quarter turns
  float hipsForward;
};

class ClipSampling : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ClipSampling, LinearKeysAtTime) {
  const TimeCase& c = GetParam();
  Skeleton s = twoJoints(1, 0.5f);
  SkeletonPose pose = sampled(walk(), s, c.seconds, c.wrap);
  EXPECT_NEAR(std::abs(zAngle(pose[1].rotation)), c.spineTurns * kHalfPi, 1e-4f);
  EXPECT_NEAR(pose[0].translation.z, c.hipsForward, 1e-5f);
  EXPECT_NEAR(pose[0].translation.y, 1.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Times, ClipSampling,
    ::testing::Values(TimeCase{0, ClipWrap::Loop, 0, 0}, TimeCase{0.5, ClipWrap::Loop, 0.5f, 0.5f},
                      TimeCase{1.5, ClipWrap::Clamp, 1.5f, 1.5f}, TimeCase{2, ClipWrap::Clamp, 2, 2},
                      // The end of a loop is its start.
                      TimeCase{2, ClipWrap::Loop, 0, 0}, TimeCase{2.5, ClipWrap::Loop, 0.5f, 0.5f},
                      TimeCase{6.5, ClipWrap::Loop, 0.5f, 0.5f}, TimeCase{2.5, ClipWrap::Clamp, 2, 2},
                      TimeCase{-0.5, ClipWrap::Loop, 1.5f, 1.5f}, TimeCase{-0.5, ClipWrap::Clamp, 0, 0}));

TEST(ClipSampling, StepKeysHoldUntilTheNextKey) {
  AnimationClip clip;
  clip.length = 1.5;
  clip.channels = {{"Spine", ChannelPath::Rotation, Interpolation::Step, {0, 1, 1.5f},
                    {asValue(aboutZ(0)), asValue(aboutZ(kHalfPi)), asValue(aboutZ(2 * kHalfPi))}, {}}};
  Skeleton s = twoJoints(1, 0.5f);
  struct Case {
    double t;
    float turns;
  };
  for (Case c : {Case{0, 0}, Case{0.99, 0}, Case{1, 1}, Case{1.49, 1}, Case{1.5, 2}})
    EXPECT_NEAR(std::abs(zAngle(sampled(clip, s, c.t, ClipWrap::Clamp)[1].rotation)), c.turns * kHalfPi, 1e-4f) << c.t;
}

TEST(ClipSampling, AOneKeyClipHoldsItsPoseAtEveryTime) {
  // A held pose ("Standing"): one key, and not at 0, so the clip has a length of its own.
  AnimationClip clip;
  clip.length = 0.5;
  clip.channels = {{"Spine", ChannelPath::Rotation, Interpolation::Linear, {0.5f}, {asValue(aboutZ(kHalfPi))}, {}}};
  Skeleton s = twoJoints(1, 0.5f);
  for (ClipWrap wrap : {ClipWrap::Loop, ClipWrap::Clamp})
    for (double t : {0.0, 0.25, 0.5, 7.0, -1.0})
      EXPECT_NEAR(zAngle(sampled(clip, s, t, wrap)[1].rotation), kHalfPi, 1e-5f) << t;
  clip.length = 0;  // all keys at 0
  clip.channels[0].times = {0};
  EXPECT_NEAR(zAngle(sampled(clip, s, 3.0, ClipWrap::Loop)[1].rotation), kHalfPi, 1e-5f);
}

TEST(ClipSampling, RetargetsToOtherBoneLengthsByJointName) {
  // Half the size, the joints in the other order, and a joint the clip does not know.
  Skeleton small;
  small.jointNames = {"Spine", "Tail", "Hips"};
  small.parents = {2, 2, -1};
  small.parentsFirst = {2, 0, 1};
  small.restTranslation = {{0, 0.25f, 0}, {0, 0, -0.3f}, {0, 0.5f, 0}};
  small.restRotation = {Quat(1, 0, 0, 0), aboutZ(0.3f), Quat(1, 0, 0, 0)};
  small.restScale = {Vec3(1), Vec3(1), Vec3(1)};
  SkeletonPose pose = sampled(walk(), small, 1.0, ClipWrap::Clamp);
  EXPECT_NEAR(zAngle(pose[0].rotation), kHalfPi, 1e-4f);
  EXPECT_EQ(pose[0].translation, Vec3(0, 0.25f, 0)) << "the spine keeps its own length";
  EXPECT_NEAR(zAngle(pose[1].rotation), 0.3f, 1e-5f) << "a joint the clip does not drive rests";
  // The hips' stride of 1 by t = 1 is halved with the hip height.
  EXPECT_NEAR(pose[2].translation.y, 0.5f, 1e-6f);
  EXPECT_NEAR(pose[2].translation.z, 0.5f, 1e-6f);
}

TEST(ClipSampling, AClipOfOtherJointsLeavesTheRestPose) {
  Skeleton dog;
  dog.jointNames = {"Pelvis"};
  dog.parents = {-1};
  dog.parentsFirst = {0};
  dog.restTranslation = {{0, 0.4f, 0}};
  dog.restRotation = {Quat(1, 0, 0, 0)};
  dog.restScale = {Vec3(1)};
  SkeletonPose pose = sampled(walk(), dog, 1.0, ClipWrap::Loop);
  ASSERT_EQ(pose.size(), 1u);
  EXPECT_EQ(pose[0].translation, Vec3(0, 0.4f, 0));
  EXPECT_EQ(pose[0].rotation, Quat(1, 0, 0, 0));
}

TEST(PoseBlend, WeightsMixFromTheFirstPoseToTheSecond) {
  SkeletonPose idle(1), step(1);
  idle[0].translation = {0, 1, 0};
  step[0].translation = {0, 1, 2};
  step[0].rotation = aboutZ(kHalfPi);
  step[0].scale = Vec3(3);
  struct Case {
    float weight;
    float z, turns, scale;
  };
  for (Case c : {Case{0, 0, 0, 1}, Case{0.5f, 1, 0.5f, 2}, Case{1, 2, 1, 3}, Case{-1, 0, 0, 1}, Case{2, 2, 1, 3}}) {
    SkeletonPose out;
    blendPoses(idle, step, c.weight, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].translation.z, c.z, 1e-6f) << c.weight;
    EXPECT_NEAR(zAngle(out[0].rotation), c.turns * kHalfPi, 1e-5f) << c.weight;
    EXPECT_NEAR(out[0].scale.x, c.scale, 1e-6f) << c.weight;
  }
}

TEST(PoseBlend, RotationsTakeTheShortWay) {
  // q and -q are one rotation: halfway between them is that rotation, not a half turn off.
  SkeletonPose a(1), b(1), out;
  a[0].rotation = aboutZ(0.2f);
  b[0].rotation = -aboutZ(0.2f);
  blendPoses(a, b, 0.5f, out);
  EXPECT_NEAR(zAngle(out[0].rotation), 0.2f, 1e-5f);
}

TEST(JointMatrices, RestPoseLeavesTheMeshWhereItIs) {
  Skeleton s = twoJoints(1, 0.5f);
  std::vector<glm::mat4> m;
  jointMatrices(s, restPose(s), m);
  ASSERT_EQ(m.size(), 2u);
  for (const glm::mat4& j : m)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(j[c], glm::mat4(1)[c]);
}

TEST(JointMatrices, AChildTurnsAboutItsJointAndCarriesTheRootParent) {
  Skeleton s = twoJoints(1, 0.5f);
  s.jointNames = {"Spine", "Hips"};  // a child listed before its parent
  s.parents = {1, -1};
  s.parentsFirst = {1, 0};
  std::swap(s.restTranslation[0], s.restTranslation[1]);
  std::swap(s.inverseBind[0], s.inverseBind[1]);
  s.rootParentTransform = glm::translate(glm::mat4(1), Vec3(10, 0, 0));
  SkeletonPose pose = restPose(s);
  pose[0].rotation = aboutZ(kHalfPi);
  std::vector<glm::mat4> m;
  jointMatrices(s, pose, m);
  // A vertex one to the right of the spine joint swings up above it.
  Vec4 moved = m[0] * Vec4(1, 1.5f, 0, 1);
  EXPECT_NEAR(moved.x, 10.0f, 1e-5f);
  EXPECT_NEAR(moved.y, 2.5f, 1e-5f);
  Vec4 hip = m[1] * Vec4(0, 1, 0, 1);
  EXPECT_NEAR(hip.x, 10.0f, 1e-5f);
  EXPECT_NEAR(hip.y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace hd::test
