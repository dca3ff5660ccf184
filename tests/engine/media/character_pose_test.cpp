// The cast posed from the committed models: clips by name from the shared clip model or the
// avatar's own, layers mixed by weight, missing clips left out.
#include "engine/media/character_pose.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/model_file.hpp"
#include "engine/media/model_library.hpp"
#include "engine/services/log.hpp"

namespace hd::test {
namespace {

using Layers = std::vector<Animator::PoseLayer>;

class CharacterPoseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.setEchoToStderr(false);
    // The path is built from the source directory, so the tests do not depend on the folder they
    // are run from.
    models.setFolder(std::filesystem::path(HD_SOURCE_DIR) / "content" / "models");
  }
  std::vector<glm::mat4> posed(const std::string& avatar, const Layers& layers) {
    std::vector<glm::mat4> out;
    EXPECT_TRUE(poser.pose(models, models.model(avatar), layers, out)) << avatar;
    return out;
  }
  // Returns the largest distance between matching columns of matching joint matrices. Different
  // joint counts start at 1e9, so they can never pass as close, but two empty poses give 0, which
  // is why a test should first check that a pose is not empty.
  static float farthest(const std::vector<glm::mat4>& a, const std::vector<glm::mat4>& b) {
    float d = a.size() == b.size() ? 0.0f : 1e9f;
    for (std::size_t j = 0; j < std::min(a.size(), b.size()); ++j)
      for (int c = 0; c < 4; ++c) d = std::max(d, glm::length(a[j][c] - b[j][c]));
    return d;
  }
  Log log;
  // Declared after log, which its constructor takes. The lambda supplies the loading, so the
  // library reads real model files.
  ModelLibrary models{[](const std::filesystem::path& f, ModelDetail d) { return loadModelFile(f, d); }, log};
  CharacterPoser poser;
};

TEST_F(CharacterPoseTest, NoLayersOrNoKnownClipStandsInTheRestPose) {
  const std::vector<glm::mat4> rest = posed("PlayerBoy", {});
  ASSERT_FALSE(rest.empty());
  // The matrices are relative to the rest pose, so standing at rest means an identity matrix for
  // every joint.
  for (const glm::mat4& m : rest) EXPECT_LT(farthest({m}, {glm::mat4(1.0f)}), 1e-4f);
  EXPECT_LT(farthest(posed("PlayerBoy", {{"NoSuchClip", 0.5, 1.0f, true}}), rest), 1e-6f);
}

TEST_F(CharacterPoseTest, AHumanoidClipPlaysOnEveryAvatarOfTheSkeleton) {
  for (const char* avatar : {"PlayerMother", "PlayerBoy", "PlayerGirl", "Doctor", "Dancer"}) {
    const std::vector<glm::mat4> rest = posed(avatar, {});
    const std::vector<glm::mat4> walking = posed(avatar, {{"Walk", 0.25, 1.0f, true}});
    // A clip that failed to reach the avatar would leave the rest pose and a distance of 0.
    EXPECT_GT(farthest(walking, rest), 0.05f) << avatar << " moves its limbs";
  }
}

TEST_F(CharacterPoseTest, LayersMixByWeight) {
  const Layers walk{{"Walk", 0.25, 1.0f, true}};
  const std::vector<glm::mat4> alone = posed("PlayerGirl", walk);
  EXPECT_LT(farthest(posed("PlayerGirl", {{"Walk", 0.25, 0.5f, true}, {"Walk", 0.25, 0.5f, true}}), alone), 1e-5f)
      << "a clip split in two halves is the clip";
  // Weights are shared out among the clips that were found. Walk at 1 beside a missing clip at 1
  // is still all Walk, not half Walk and half rest.
  EXPECT_LT(farthest(posed("PlayerGirl", {{"Walk", 0.25, 1.0f, true}, {"NoSuchClip", 0, 1.0f, true}}), alone), 1e-6f)
      << "a missing clip takes no share";
  const std::vector<glm::mat4> idle = posed("PlayerGirl", {{"HumanoidIdle", 0.25, 1.0f, true}});
  const std::vector<glm::mat4> half = posed("PlayerGirl", {{"HumanoidIdle", 0.25, 0.5f, true}, {"Walk", 0.25, 0.5f, true}});
  // The even mix must differ from both of its parts, or one layer would have been ignored.
  EXPECT_GT(farthest(half, idle), 1e-3f);
  EXPECT_GT(farthest(half, alone), 1e-3f);
}

TEST_F(CharacterPoseTest, AOneShotHoldsItsLastFrameAndALoopWraps) {
  // The lengths come from the shared clip model, not from the avatar. The result is dereferenced
  // unchecked, so the clip has to exist there.
  const double length = *models.clipLength("HumanoidClips", "Getting Up");
  const auto end = posed("PlayerBoy", {{"Getting Up", length, 1.0f, false}});
  // Five seconds past the end gives the same pose as the end itself, because the layer does not
  // loop.
  EXPECT_LT(farthest(posed("PlayerBoy", {{"Getting Up", length + 5, 1.0f, false}}), end), 1e-6f);
  const double walk = *models.clipLength("HumanoidClips", "Walk");
  // One whole length later a looping clip is back at the same place, here 0.3 s.
  EXPECT_LT(farthest(posed("PlayerBoy", {{"Walk", 0.3 + walk, 1.0f, true}}), posed("PlayerBoy", {{"Walk", 0.3, 1.0f, true}})),
            1e-4f);
}

TEST_F(CharacterPoseTest, TheDogPlaysItsOwnClipsAndARigidPropHasNoPose) {
  const auto rest = posed("Dog", {});
  EXPECT_GT(farthest(posed("Dog", {{"Walk", 0.2, 1.0f, true}}), rest), 0.01f);
  // Starts with a stale matrix to show that a failed pose() empties the output and does not leave
  // old joints behind.
  std::vector<glm::mat4> out{glm::mat4(2.0f)};
  EXPECT_FALSE(poser.pose(models, models.model("Tray"), {{"Walk", 0, 1.0f, true}}, out));
  EXPECT_TRUE(out.empty());
  // A null model is refused with false.
  EXPECT_FALSE(poser.pose(models, nullptr, {}, out));
}

}  // namespace
}  // namespace hd::test
