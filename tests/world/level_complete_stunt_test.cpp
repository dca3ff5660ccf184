// The finish line: only the player's body arrives; an arrival stops the chosen vehicle,
// celebrates for 4 seconds and then freezes, mutes and scores; "Unlock" by level index.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/settings/settings_store.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "world/Level_CompleteStunt.hpp"
#include "engine/physics/contacts.hpp"

namespace {

// Checks what a finish-line trigger does the moment a player's car is reported inside it and what
// follows four seconds later. The fixture builds the trigger, two parked cars, a hidden effect
// object and a hidden panel, then runs one frame so the components have started. Arrivals are
// reported by hand, so no car has to move, and time passes only through frames(). Results are read
// from the cars' bodies, the settings, the audio volume, the log and the time scale, which the
// celebration itself sets to 0.
class FinishLineTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    // Game types are registered before the base fixture sets up and before components such as
    // Level_CompleteStunt are added.
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
    hd::GameObject* o = e().createObject("FinishLine");
    volume = o->addComponent<hd::Collider>();
    volume->isTrigger = true;
    sound = o->addComponent<hd::AudioSource>();
    line = o->addComponent<Level_CompleteStunt>();
    for (const char* name : {"PlayerCar", "PlayerNewCar"}) {
      hd::GameObject* car = e().createObject(name);
      car->setTag("Player");
      // Parked away from the line: the physics world would report a car standing in it.
      car->transform().setPosition(hd::Vec3(10.0f * float(line->Vichale.size() + 1), 0, 0));
      car->addComponent<hd::Rigidbody>()->useGravity = false;
      // The list's size before push_back is this car's index, so carBody[i] belongs to Vichale[i].
      // The same size places the cars at x = 10 and x = 20.
      carBody[line->Vichale.size()] = car->addComponent<hd::Collider>();
      line->Vichale.push_back(car);
    }
    line->particals = hidden("Particals");
    line->complete = hidden("FinishLinePanel");
    line->completesound = sound;
    frames(1);
  }
  hd::GameObject* hidden(const std::string& name) {
    hd::GameObject* o = e().createObject(name);
    o->setActive(false);
    return o;
  }
  bool kinematic(int i) const { return line->Vichale[std::size_t(i)]->getComponent<hd::Rigidbody>()->isKinematic; }
  // Reports the contact directly with the chosen car's collider, whichever entry SlectedCarIndex
  // points at.
  void arrive(int car = 0) { hd::reportTriggerEnter(*volume, *carBody[car]); }
  int secore() { return e().settings().getInt("Secore", 0); }
  bool logged(const std::string& text) {
    for (const auto& l : e().log().captured())
      if (l.text == text) return true;
    return false;
  }

  hd::Collider* volume = nullptr;
  hd::AudioSource* sound = nullptr;
  Level_CompleteStunt* line = nullptr;
  hd::Collider* carBody[2] = {};
};

TEST_F(FinishLineTest, AnArrivalStopsTheCarAndCelebratesAtOnce) {
  arrive();
  EXPECT_TRUE(kinematic(0)) << "with \"SelectedCar\" absent, entry 0 stops";
  EXPECT_FALSE(kinematic(1));
  EXPECT_TRUE(line->particals->activeSelf());
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_FALSE(line->complete->activeSelf());
}

TEST_F(FinishLineTest, FourSecondsLaterTheGameFreezesMutesScoresAndShowsThePanel) {
  arrive();
  // A frame is 1/60 s, so 239 frames end just short of the 4 seconds and the next one completes
  // them. The two checks together pin the delay to the exact frame.
  frames(239);
  EXPECT_DOUBLE_EQ(e().time().timeScale, 1);
  EXPECT_EQ(secore(), 0);
  EXPECT_FALSE(line->complete->activeSelf());
  frames(1);
  EXPECT_DOUBLE_EQ(e().time().timeScale, 0);
  EXPECT_EQ(secore(), 200);
  EXPECT_FLOAT_EQ(e().audio().volume, 0);
  EXPECT_TRUE(line->complete->activeSelf());
  frames(600);
  EXPECT_EQ(secore(), 200) << "frozen, nothing more happens";
}

TEST_F(FinishLineTest, OtherTagsAreIgnored) {
  for (const char* tag : {"Untagged", "player", "Dir", "Wasteted"}) {
    SCOPED_TRACE(tag);
    hd::GameObject* o = e().createObject(std::string("Visitor ") + tag);
    o->setTag(tag);
    hd::reportTriggerEnter(*volume, *o->addComponent<hd::Collider>());
  }
  // Five seconds outlast the 4-second delay, so a celebration wrongly started by a visitor would
  // show in the score too.
  frames(300);
  EXPECT_FALSE(kinematic(0));
  EXPECT_FALSE(line->particals->activeSelf());
  EXPECT_FALSE(e().settings().has("Unlock"));
  EXPECT_EQ(secore(), 0);
}

TEST_F(FinishLineTest, UnlockIsStoredOnlyForLevelIndicesOneToTen) {
  struct Case {
    int level;
    bool stored;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{5, true}, Case{10, true}, Case{11, false}, Case{13, false}}) {
    SCOPED_TRACE(c.level);
    e().settings().setInt("Levels", c.level);
    // Resetting to -1 in each round keeps a value stored by an earlier level from passing as this
    // one's. Levels 0, 11 and 13 must leave the -1 in place.
    e().settings().setInt("Unlock", -1);
    arrive();
    EXPECT_EQ(line->a, c.level);
    EXPECT_EQ(e().settings().getInt("Unlock", 0), c.stored ? c.level : -1);
    EXPECT_TRUE(logged("a = " + std::to_string(c.level)));
  }
}

TEST_F(FinishLineTest, EveryArrivalCelebratesAgain) {
  arrive();
  frames(60);
  arrive(1);
  // The first arrival is now 240 frames old and scores, while the second is only 180 frames old
  // and needs 60 more. With time frozen the next 120 frames bring it no nearer; once the scale is
  // 1 again, 60 frames take the score from 200 to 400.
  frames(180);
  EXPECT_EQ(secore(), 200);
  // The first celebration froze time; the second waits for it to run again.
  frames(120);
  EXPECT_EQ(secore(), 200);
  e().time().timeScale = 1;
  frames(60);
  EXPECT_EQ(secore(), 400);
}

TEST_F(FinishLineTest, StartPicksTheStoredCarAndLetsTimeRun) {
  e().settings().setInt("SelectedCar", 1);
  e().time().timeScale = 0;
  // The method is looked up by name with no arguments, the way content reaches it, and is called
  // explicitly because the engine's own start leaves SlectedCarIndex alone.
  const hd::MethodInfo* start = line->typeInfo().findMethod("start", 0);
  ASSERT_NE(start, nullptr);
  start->call(*line, {});
  EXPECT_EQ(line->SlectedCarIndex, 1);
  EXPECT_DOUBLE_EQ(e().time().timeScale, 1);
  arrive();
  EXPECT_FALSE(kinematic(0));
  EXPECT_TRUE(kinematic(1));
}

TEST_F(FinishLineTest, TheEngineStartDoesNotReadTheStoredCar) {
  e().settings().setInt("SelectedCar", 1);
  hd::GameObject* o = e().createObject("AnotherLine");
  auto* other = o->addComponent<Level_CompleteStunt>();
  frames(1);
  EXPECT_EQ(other->SlectedCarIndex, 0);
}

TEST_F(FinishLineTest, AChoiceOutsideTheListStopsNothingButStillCelebrates) {
  // The list holds entries 0 and 1, so index 5 must be rejected before it is used to reach a car.
  line->SlectedCarIndex = 5;
  arrive();
  EXPECT_FALSE(kinematic(0));
  EXPECT_FALSE(kinematic(1));
  EXPECT_TRUE(line->particals->activeSelf());
}

}  // namespace
