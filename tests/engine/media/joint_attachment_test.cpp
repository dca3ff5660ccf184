// A prop held at a joint of the committed models: it keeps its own place until the model has been
// drawn (a headless run), then follows the joint as posed, through the body's moves, outfit and
// model changes; a joint the model lacks is said once and the prop stays put.
#include "engine/media/joint_attachment.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/media/animator.hpp"
#include "engine/media/model_library.hpp"
#include "engine/media/model_renderer.hpp"
#include "engine/media/skeleton_pose.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

// Tolerance for positions that reach the same place by different float routes, so they are
// compared by distance and not for equality.
constexpr float kNear = 1e-4f;

// Builds a walking body with two outfits below it, both of one model and only the first active,
// and a tray beside them under the body. Nothing is read from the models folder until a test calls
// drawn(), which is how a test picks the moment from which the tray may follow.
class JointAttachmentTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // The real model files are used, so the joint names and the loose height checks below depend
    // on what those files hold.
    models().setFolder(std::filesystem::path(HD_SOURCE_DIR) / "content" / "models");
    walker = e().createObject("Mother");
    // Away from the origin and turned, so that mixing up local and world space gives a wrong
    // position and not one that happens to match.
    walker->transform().setLocalPosition(Vec3(3, 0, -2));
    walker->transform().setLocalEulerAngles(Vec3(0, 90, 0));
    animator = walker->addComponent<Animator>();
    animator->states = {"HumanoidIdle", "PickDish"};
    body = e().createObject("MotherBody", walker);
    for (int i = 0; i < 2; ++i) {
      GameObject* outfit = e().createObject("Outfit" + std::to_string(i), body);
      outfit->setActive(i == 0);
      outfits[i] = outfit->addComponent<ModelRenderer>();
      outfits[i]->model = "PlayerMother";
      outfits[i]->outfit = i;
    }
    // A child of the body and not of an outfit: hiding an outfit leaves the tray active, and its
    // own place is measured from the body.
    prop = e().createObject("Tray", body);
    prop->transform().setLocalPosition(kOwnPlace);
    held = prop->addComponent<JointAttachment>();
    held->body = body;
    held->joint = "Hand.R";
  }
  ModelLibrary& models() { return e().service<ModelLibrary>(); }
  // What the renderer does the first time it draws a model.
  void drawn(const std::string& model) { ASSERT_TRUE(models().model(model)) << model; }
  // Where the joint is in the model's rest pose, put together bone by bone.
  glm::mat4 restJoint(const std::string& model, const std::string& joint) {
    // The model must load and have at least one skin, as neither is checked here; at() below
    // throws on an index past the joints.
    const Skeleton& s = models().model(model)->skins.front();
    std::vector<glm::mat4> global;
    globalJointTransforms(s, restPose(s), global);
    return global.at(std::size_t(s.findJoint(joint)));
  }
  // Replaces the posed joints with identity skinning matrices, which leave the mesh in its rest
  // pose. The place restJoint() works out is then the exact place to expect, whatever the Animator
  // plays.
  static void standStill(ModelRenderer& r) {
    r.jointMatrices = [] {
      // Static because the span owns nothing: the matrices must outlive the call that hands them
      // out.
      static std::vector<glm::mat4> bind(64, glm::mat4(1.0f));
      return std::span<const glm::mat4>(bind);
    };
  }
  // Takes a point from the joint's frame through the model to the world; w is 1 so that
  // translations count. With the default point it gives the joint's own origin.
  Vec3 world(const GameObject& o, const glm::mat4& inModel, Vec3 at = Vec3(0.0f)) const {
    return Vec3(o.transform().localToWorld() * inModel * glm::vec4(at, 1.0f));
  }
  static float apart(Vec3 a, Vec3 b) { return glm::length(a - b); }

  // Local to the body. It is both where the tray starts and where it must return when there is no
  // joint to follow.
  const Vec3 kOwnPlace{0, 1.0f, 0.4f};
  GameObject* walker = nullptr;
  GameObject* body = nullptr;
  GameObject* prop = nullptr;
  Animator* animator = nullptr;
  ModelRenderer* outfits[2] = {};
  JointAttachment* held = nullptr;
};

TEST_F(JointAttachmentTest, KeepsItsOwnPlaceUntilTheModelIsDrawn) {
  // drawn() has not been called, so the library holds no model and several frames must change
  // nothing.
  frames(5);
  EXPECT_FALSE(held->following());
  EXPECT_LT(apart(prop->transform().localPosition(), kOwnPlace), kNear);
  EXPECT_FALSE(models().loaded("PlayerMother")) << "following a joint must not read the model";
  EXPECT_TRUE(errors().empty());
}

TEST_F(JointAttachmentTest, SitsAtTheJointWithItsOffsetAlongTheJointsOwnFrame) {
  drawn("PlayerMother");
  standStill(*outfits[0]);
  const glm::mat4 hand = restJoint("PlayerMother", "Hand.R");
  frames(1);
  ASSERT_TRUE(held->following());
  const Vec3 wrist = world(*outfits[0]->gameObject(), hand);
  EXPECT_LT(apart(prop->transform().position(), wrist), kNear);
  EXPECT_GT(wrist.y, 0.5f) << "a hand hangs above the knees";

  // Offset and rotation are set on a running attachment and count from the next frame.
  held->offset = Vec3(0, 0.1f, 0);
  held->rotation = Vec3(0, 0, 90);
  frames(1);
  // The offset goes through the hand's matrix, so it runs along the joint's y and not the world's.
  const Vec3 palm = world(*outfits[0]->gameObject(), hand, held->offset);
  EXPECT_LT(apart(prop->transform().position(), palm), kNear);
  // Also shows that no scale creeps in between joint and world: 0.1 along the joint stays 0.1.
  EXPECT_NEAR(apart(palm, wrist), 0.1f, kNear);
  // A quarter turn about z takes (1,0,0) to (0,1,0), the direction of the offset, so the tray's x
  // must point from wrist to palm.
  const Vec3 along = prop->transform().rotation() * Vec3(1, 0, 0);
  const Vec3 bone = glm::normalize(palm - wrist);
  EXPECT_NEAR(glm::dot(along, bone), 1.0f, 1e-3f) << "turned 90 degrees about z, its x lies along the hand bone";
}

TEST_F(JointAttachmentTest, FollowsThePoseTheAnimatorPlays) {
  drawn("PlayerMother");
  // No standStill() in this test: the hand's place comes from the Animator, here in its first
  // state.
  frames(1);
  const Vec3 hanging = prop->transform().position();
  animator->play("PickDish");
  // Half a second at 1/60 s a frame, time for the new state to show in the pose.
  frames(30);
  const Vec3 holding = prop->transform().position();
  EXPECT_TRUE(held->following());
  EXPECT_GT(holding.y - hanging.y, 0.15f) << "a dish is held up in front";
}

TEST_F(JointAttachmentTest, MovesWithTheBodyAndStaysOnTheHandWhenTheBodyTurns) {
  drawn("PlayerMother");
  standStill(*outfits[0]);
  frames(1);
  const Vec3 before = prop->transform().position();
  // The move is about 9.2 long (7, 0.5 and 6 along the axes). The limit of 5 below leaves room for
  // the hand's own swing as the body turns by 120 degrees.
  walker->transform().setLocalPosition(Vec3(10, 0.5f, 4));
  walker->transform().setLocalEulerAngles(Vec3(0, -30, 0));
  frames(1);
  const Vec3 after = prop->transform().position();
  EXPECT_GT(apart(after, before), 5.0f);
  // The expected place is worked out again from the outfit's transform after the move, so it holds
  // the turn as well as the shift.
  EXPECT_LT(apart(after, world(*outfits[0]->gameObject(), restJoint("PlayerMother", "Hand.R"))), kNear);
}

TEST_F(JointAttachmentTest, TwoHandsOrAnUprightHoldKeepTheBodysTurn) {
  drawn("PlayerMother");
  standStill(*outfits[0]);
  // With a second joint the tray sits midway between the two, and offset and rotation are taken in
  // the body's frame, as two hands give no single bone to align with.
  held->secondJoint = "Hand.L";
  held->offset = Vec3(0, 0, 0.1f);
  frames(1);
  const GameObject& drawnBy = *outfits[0]->gameObject();
  const Vec3 midway = 0.5f * (world(drawnBy, restJoint("PlayerMother", "Hand.R")) +
                              world(drawnBy, restJoint("PlayerMother", "Hand.L")));
  // Only the outfit's rotation is applied: the offset is a direction to add to a point already in
  // the world.
  const Vec3 ahead = drawnBy.transform().rotation() * Vec3(0, 0, 0.1f);
  EXPECT_LT(apart(prop->transform().position(), midway + ahead), kNear);
  EXPECT_NEAR(glm::dot(prop->transform().forward(), drawnBy.transform().forward()), 1.0f, 1e-4f);

  // An empty second joint means one hand again; upright alone must then keep the body's frame.
  held->secondJoint.clear();
  held->upright = true;
  frames(1);
  EXPECT_LT(apart(prop->transform().position(), world(drawnBy, restJoint("PlayerMother", "Hand.R")) + ahead), kNear)
      << "upright at one hand";
  EXPECT_NEAR(glm::dot(prop->transform().up(), Vec3(0, 1, 0)), 1.0f, 1e-4f);
}

TEST_F(JointAttachmentTest, FollowsTheOutfitThatIsShown) {
  drawn("PlayerMother");
  drawn("PlayerGirl");
  standStill(*outfits[0]);
  standStill(*outfits[1]);
  // Set while this outfit is hidden, so the first frame must still use the mother's hand.
  outfits[1]->model = "PlayerGirl";
  frames(1);
  const Vec3 mothers = prop->transform().position();
  // Both switches happen between two frames, so each frame sees exactly one outfit shown.
  outfits[0]->gameObject()->setActive(false);
  outfits[1]->gameObject()->setActive(true);
  frames(1);
  EXPECT_LT(apart(prop->transform().position(), world(*outfits[1]->gameObject(), restJoint("PlayerGirl", "Hand.R"))),
            kNear);
  EXPECT_GT(apart(prop->transform().position(), mothers), 0.02f) << "the girl's hand is lower";
}

TEST_F(JointAttachmentTest, AnotherThingHeldIsNotTheBody) {
  GameObject* child = e().createObject("SickChild", body);
  // The child is below the same body and has a renderer of its own, so a search for any drawn
  // model under the body would find her first.
  child->addComponent<ModelRenderer>()->model = "PlayerGirl";
  JointAttachment* carried = child->addComponent<JointAttachment>();
  // Her attachment must look past the renderer on her own object too, and wait for the mother's
  // outfit.
  carried->body = body;
  carried->joint = "Hand.L";
  drawn("PlayerGirl");  // the girl is drawn, the mother's outfit not yet
  frames(2);
  EXPECT_FALSE(held->following()) << "the tray must not go to the hand of the child she carries";
  EXPECT_FALSE(carried->following());
  drawn("PlayerMother");
  frames(1);
  EXPECT_TRUE(held->following());
  EXPECT_TRUE(carried->following());
}

TEST_F(JointAttachmentTest, AJointTheModelLacksIsSaidOnceAndThePropGoesBackToItsPlace) {
  drawn("PlayerMother");
  // Loaded beforehand, so that the change of model below fails on the joint and not on a model
  // still to be drawn.
  drawn("Dog");
  standStill(*outfits[0]);
  frames(1);
  ASSERT_TRUE(held->following());
  outfits[0]->model = "Dog";
  // Ten frames, so that a message repeated in each frame would show in the count.
  frames(10);
  EXPECT_FALSE(held->following());
  EXPECT_LT(apart(prop->transform().localPosition(), kOwnPlace), kNear);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0],
            "JointAttachment on Mother/MotherBody/Tray: the model 'Dog' has no joint \"Hand.R\"; it stays where its scene "
            "put it");

  outfits[0]->model = "PlayerMother";
  frames(1);
  EXPECT_TRUE(held->following()) << "back on a model with the joint";
  // The count below covers the whole test: one message for the dog and one for this name.
  held->joint = "Hand.X";
  frames(3);
  EXPECT_FALSE(held->following());
  EXPECT_EQ(errors().size(), 2u) << "a second missing joint is said too, once";
}

}  // namespace
}  // namespace hd::test
