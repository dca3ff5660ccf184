/*
 * Checks a sequence that plays timed cues on objects below it and moves them along keyed paths,
 * both written as lines of text. A test hands its lines to show(), which activates the scene; that
 * starts the clock and places the first keys at once, while cues wait for the first frame. Frames
 * then advance the time by exact steps, and the tests read the results off the camera's transform
 * and the character's Animator. Bad lines are looked for in the captured log.
 */
#include "engine/media/sequence.hpp"

#include "engine/media/animator.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

// A cut-scene object with a camera and one character below it, hidden until a test shows it.
class SequenceTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    scene = e().createObject("CutScene");
    // Hidden before the sequence is added, so that it starts only once show() has filled in its
    // texts.
    scene->setActive(false);
    camera = e().createObject("CutSceneCamera", scene);
    son = e().createObject("Son", scene)->addComponent<Animator>();
    // The part after the colon is not in the name: cues and state() use plain "Getting Up".
    son->states = {"HumanoidIdle", "Getting Up:3", "Walk"};
    sequence = scene->addComponent<Sequence>();
  }
  // Starts the sequence by activating the scene, so a test that calls it repeatedly must hide the
  // scene first, or nothing starts over. A length of 0 means none: the last cue or key then sets
  // the end.
  Sequence* show(std::vector<std::string> cues, std::vector<std::string> moves = {}, float length = 0) {
    sequence->cues = std::move(cues);
    sequence->moves = std::move(moves);
    sequence->length = length;
    scene->setActive(true);
    return sequence;
  }
  Vec3 cameraAt() const { return camera->transform().localPosition(); }

  GameObject* scene = nullptr;
  GameObject* camera = nullptr;
  Animator* son = nullptr;
  Sequence* sequence = nullptr;
};

TEST_F(SequenceTest, MovesStandAtTheirKeysBetweenAndBeyondThem) {
  // Each key is seconds, position and an optional rotation in degrees, split by bars after the
  // object's path.
  show({}, {"CutSceneCamera | 1 0,0,0 0,0,0 | 2 4,0,0 0,90,0 | 3 4,2,0 0,90,0"});
  // Frames of a quarter second land on the keys exactly.
  struct Case {
    int quarters;
    Vec3 position;
    float yaw;
  };
  // Between keys the share of the way s is eased as 3s² - 2s³. Five quarters are 1.25 s, so s =
  // 0.25 gives 0.1875 - 0.03125 = 0.15625: x is 4 times that, 0.625, and the yaw 90 times that,
  // 14.0625. Halfway, easing changes nothing.
  for (const Case& c : {Case{0, {0, 0, 0}, 0},        // before the first key: at the first
                        Case{2, {0, 0, 0}, 0},        // still before it
                        Case{4, {0, 0, 0}, 0},        // exactly on it
                        Case{5, {0.625f, 0, 0}, 14.0625f},  // a quarter of the way, eased in
                        Case{6, {2, 0, 0}, 45},       // halfway
                        Case{8, {4, 0, 0}, 90},       // exactly on the middle key
                        Case{12, {4, 2, 0}, 90},      // on the last
                        Case{20, {4, 2, 0}, 90}}) {   // after the last: rests there
    // Each case counts from time 0 again. With no frames at all, restart() itself must place the
    // first key.
    sequence->restart();
    frames(c.quarters, 0.25);
    SCOPED_TRACE(c.quarters);
    EXPECT_NEAR(cameraAt().x, c.position.x, 1e-4f);
    EXPECT_NEAR(cameraAt().y, c.position.y, 1e-4f);
    EXPECT_NEAR(camera->transform().localEulerAngles().y, c.yaw, 1e-2f);
  }
}

TEST_F(SequenceTest, AMoveWithoutRotationsLeavesTheRotationAlone) {
  camera->transform().setLocalEulerAngles(Vec3(20, -45, 0));
  show({}, {"CutSceneCamera | 0 1,2,3 | 1 1,2,5"});
  // Half a second is halfway from z 3 to 5, where the eased share is still one half.
  frames(2, 0.25);
  EXPECT_NEAR(cameraAt().z, 4, 1e-4f);
  EXPECT_NEAR(camera->transform().localEulerAngles().x, 20, 1e-3f);
  EXPECT_NEAR(camera->transform().localEulerAngles().y, 315, 1e-3f) << "read back in 0..360";
}

TEST_F(SequenceTest, ShowingPlacesTheFirstKeysBeforeAnyFrame) {
  show({}, {"CutSceneCamera | 0 3,2,1 | 1 0,0,0"});
  // Exact, as the first key is copied and not blended, and no frame has run.
  EXPECT_EQ(cameraAt(), Vec3(3, 2, 1));
}

TEST_F(SequenceTest, ACueFiresInTheFrameItsTimeComesAndOnlyOnce) {
  // The length of 2 s keeps the sequence running well past the cue, so a second firing would have
  // time to show.
  show({"0.5 Son play Getting Up"}, {}, 2);
  frames(29);
  EXPECT_EQ(son->state(), "HumanoidIdle") << "a frame before its time";
  frames(1);
  EXPECT_EQ(son->state(), "Getting Up") << "thirty frames of 1/60 s sum to just under 0.5 s, and that is its time";
  son->play("Walk");
  frames(60);
  EXPECT_EQ(son->state(), "Walk") << "a cue fires once";
}

TEST_F(SequenceTest, CuesDueInOneFrameFireInListOrder) {
  // All three at 0 fire in the first frame, and the later play wins over the earlier one.
  show({"0 Son play Walk", "0 Son play Getting Up", "0 Son bool Up=true", "0.1 Son hide"}, {}, 1);
  frames(1);
  EXPECT_EQ(son->state(), "Getting Up");
  EXPECT_TRUE(son->getBool("Up"));
  EXPECT_TRUE(son->gameObject()->activeSelf()) << "the hide cue is 0.1 s in";
  // Seven frames in all, about 0.117 s, which is past the cue at 0.1 s.
  frames(6);
  EXPECT_FALSE(son->gameObject()->activeSelf());
}

TEST_F(SequenceTest, ScaledTimeHoldsAtScaleZeroAndUnscaledRunsOn) {
  struct Case {
    bool unscaled;
    double scale;
    int frames;
    bool fired;
  };
  // The cue is at 1 s: 60 frames unscaled, 30 at scale 2. The last case would fire by frame 15 if
  // the scale of 4 counted.
  for (const Case& c : {Case{false, 0, 120, false}, Case{false, 2, 30, true}, Case{false, 2, 29, false},
                        Case{true, 0, 60, true}, Case{true, 0, 59, false}, Case{true, 4, 59, false}}) {
    SCOPED_TRACE(testing::Message() << "unscaled " << c.unscaled << " scale " << c.scale << " frames " << c.frames);
    // The scene is hidden so that show() starts it anew, and the son is switched back on because
    // an earlier case may have hidden him.
    scene->setActive(false);
    son->gameObject()->setActive(true);
    sequence->unscaledTime = c.unscaled;
    e().time().timeScale = c.scale;
    show({"1 Son hide"}, {}, 2);
    frames(c.frames);
    EXPECT_EQ(!son->gameObject()->activeSelf(), c.fired);
  }
}

TEST_F(SequenceTest, PlaysOnceToItsLengthAndAgainEachTimeItIsShown) {
  show({"0 Son play Getting Up"}, {"CutSceneCamera | 0 0,0,0 | 8 8,0,0"}, 8);
  // Eight frames of 0.5 s are 4 s, half the length; the next eight land on the end exactly.
  frames(8, 0.5);
  EXPECT_TRUE(sequence->isPlaying());
  EXPECT_FLOAT_EQ(sequence->time(), 4);
  frames(8, 0.5);
  EXPECT_FALSE(sequence->isPlaying()) << "ends at its length";
  EXPECT_FLOAT_EQ(sequence->time(), 8);
  son->play("Walk");
  frames(20, 0.5);
  EXPECT_EQ(son->state(), "Walk") << "it does not loop";
  EXPECT_EQ(cameraAt(), Vec3(8, 0, 0));

  scene->setActive(false);
  scene->setActive(true);
  EXPECT_TRUE(sequence->isPlaying()) << "shown again, it starts over";
  // Placed by the showing itself, whereas the cue at 0 needs the frame below.
  EXPECT_EQ(cameraAt(), Vec3(0, 0, 0));
  frames(1, 0.5);
  EXPECT_EQ(son->state(), "Getting Up");
}

TEST_F(SequenceTest, WithoutALengthItEndsAtItsLastCueOrKey) {
  show({"1.5 Son play Walk"}, {"CutSceneCamera | 0 0,0,0 | 2.5 1,0,0"});
  // The later of the last cue at 1.5 s and the last key at 2.5 s. Four frames reach 2 s, the fifth
  // reaches the end.
  EXPECT_FLOAT_EQ(sequence->duration(), 2.5f);
  frames(4, 0.5);
  EXPECT_TRUE(sequence->isPlaying());
  frames(1, 0.5);
  EXPECT_FALSE(sequence->isPlaying());
}

TEST_F(SequenceTest, ContentIsSetThroughReflection) {
  // An empty text from set() means it was accepted.
  EXPECT_EQ(set(*sequence, "cues", Value(ValueList{Value(std::string("0 . show"))})), "");
  EXPECT_EQ(set(*sequence, "length", Value(-3.0f)), "");
  EXPECT_FLOAT_EQ(sequence->length, 0) << "a negative length means none";
  // Activated directly, because show() would overwrite the cues just set.
  scene->setActive(true);
  // With its only cue at 0 and no length the duration is 0, yet it plays until the first frame has
  // fired the cue.
  EXPECT_EQ(get(*sequence, "playing").describe(), "true");
  frames(1);
  EXPECT_EQ(get(*sequence, "playing").describe(), "false");
}

TEST_F(SequenceTest, BadTextsAreReportedAndTheRestPlays) {
  struct Case {
    std::vector<std::string> cues, moves;
    float length;
    const char* error;
  };
  const std::string camera = "CutSceneCamera";
  // The cases go from cues that cannot be read, through readable ones whose target or time does
  // not fit, to moves with bad keys. Only the first error of each is checked.
  for (const Case& c : std::initializer_list<Case>{
           {{"soon Son play Walk"}, {}, 0, "cannot read the cue \"soon Son play Walk\""},
           {{"-1 Son play Walk"}, {}, 0, "cannot read the cue"},
           {{"1 Son play"}, {}, 0, "cannot read the cue \"1 Son play\""},
           {{"1 Son bool Up=maybe"}, {}, 0, "cannot read the cue"},
           {{"1 Son dance"}, {}, 0, "cannot read the cue"},
           {{"1 Son show now"}, {}, 0, "cannot read the cue"},
           {{"0 Daughter play Walk"}, {}, 1, "no object \"Daughter\" below it"},
           {{"0 CutSceneCamera play Walk"}, {}, 1, "\"CutSceneCamera\" has no Animator"},
           {{"3 Son play Walk"}, {}, 2, "a cue or key at 3 s comes after its end at 2 s"},
           {{}, {camera}, 0, "it needs a path and a key"},
           {{}, {camera + " | 0 1,2"}, 0, "key 1 is not seconds x,y,z"},
           {{}, {camera + " | 0 1,2,3 | x 1,2,3"}, 0, "key 2 is not seconds x,y,z"},
           {{}, {camera + " | 0 1,2,3 4,5"}, 0, "key 1 has a rotation that is not rx,ry,rz"},
           {{}, {camera + " | 0 1,2,3 0,0,0 | 1 1,2,3"}, 0, "some keys give a rotation and some do not"},
           {{}, {camera + " | 2 1,2,3 | 1 1,2,3"}, 0, "the keys are not in time order"},
       }) {
    SCOPED_TRACE(c.error);
    // Without this, front() below would still be the error of the case before.
    e().log().clearCaptured();
    scene->setActive(false);
    show(c.cues, c.moves, c.length);
    // More than 3 s, the latest time in the table, so errors found only when a cue comes due are
    // caught too.
    frames(200);
    const std::vector<std::string> got = errors();
    ASSERT_FALSE(got.empty());
    EXPECT_NE(got.front().find("Sequence on CutScene: "), std::string::npos) << got.front();
    EXPECT_NE(got.front().find(c.error), std::string::npos) << got.front();
  }
}

TEST_F(SequenceTest, AMissingObjectIsReportedOnceNotEveryFrame) {
  show({}, {"Daughter | 0 0,0,0 | 2 1,0,0"});
  // One second, halfway through the move, so the missing object is wanted in every one of these
  // frames.
  frames(60);
  EXPECT_EQ(errors().size(), 1u);
}

TEST_F(SequenceTest, TwoDotsNameTheParent) {
  GameObject* room = e().createObject("Room");
  // The path starts at the scene, so its parent must be the room for the two dots to reach the
  // dancer beside it.
  scene->setParent(room);
  auto* dancer = e().createObject("Dancer", room)->addComponent<Animator>();
  show({"0 ../Dancer play Hiphop"}, {}, 1);
  frames(1);
  // The dancer lists no states, so a cue may name one that is not listed.
  EXPECT_EQ(dancer->state(), "Hiphop");
}

TEST_F(SequenceTest, ADotNamesTheSequencesOwnObject) {
  auto* own = scene->addComponent<Animator>();
  own->states = {"HomeWork:8"};
  show({"0.25 . play Later"}, {". | 0 1,1,1 | 1 2,1,1"}, 1);
  // A quarter of the way through the move and exactly on the cue: the eased share is 0.15625, so x
  // goes from 1 to 1.15625.
  frames(1, 0.25);
  EXPECT_EQ(own->state(), "Later");
  EXPECT_NEAR(scene->transform().localPosition().x, 1.15625f, 1e-4f);
}

}  // namespace
}  // namespace hd::test
