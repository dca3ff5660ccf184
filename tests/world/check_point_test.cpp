// Checkpoints: only the player's body (tag "Player") collects one; it plays the coin sound and
// switches itself off half a second later, and a quick re-entry plays and schedules again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "world/CheckPoint.hpp"
#include "engine/physics/contacts.hpp"

namespace {

// Reports trigger contacts straight to a checkpoint's volume, so no body has to move into it, then
// steps frames until the delayed offcheckpoint call falls due. The sound source sits on the parent
// object and the checkpoint on a child, so switching the checkpoint off leaves the source active.
// Pending calls are read with isInvoking, and sounds by counting how many have started.
class CheckPointTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
    hd::GameObject* sounds = e().createObject("CheckPoints");
    coins = sounds->addComponent<hd::AudioSource>();
    // Longer than the half-second delay, so the coin sound is still playing when the checkpoint
    // goes off.
    coins->clipLength = 2;
    hd::GameObject* o = e().createObject("CheckPoint1", sounds);
    volume = o->addComponent<hd::Collider>();
    volume->isTrigger = true;
    point = o->addComponent<CheckPoint>();
    point->Coins = coins;
    frames(1);
  }
  // Makes a new body on each call; a test of re-entry keeps the reference and reports the same one
  // twice.
  hd::Collider& body(const std::string& tag) {
    hd::GameObject* o = e().createObject("Body " + tag);
    o->setTag(tag);
    return *o->addComponent<hd::Collider>();
  }
  // A running count, compared with an earlier reading. isPlaying() could not show that a sound was
  // started again while still playing.
  std::size_t soundsStarted() const { return engine_->audio().started.size(); }

  hd::AudioSource* coins = nullptr;
  hd::Collider* volume = nullptr;
  CheckPoint* point = nullptr;
};

TEST_F(CheckPointTest, ThePlayersBodyCollectsItAndItSwitchesOffHalfASecondLater) {
  hd::reportTriggerEnter(*volume, body("Player"));
  EXPECT_TRUE(coins->isPlaying());
  EXPECT_TRUE(point->isInvoking("offcheckpoint"));
  frames(28);  // 0.467 s
  EXPECT_TRUE(point->gameObject()->activeSelf());
  frames(2);  // 0.5 s
  EXPECT_FALSE(point->gameObject()->activeSelf());
  EXPECT_TRUE(coins->isPlaying()) << "the sound outlives its checkpoint";
}

TEST_F(CheckPointTest, OtherTagsChangeNothing) {
  // The lower-case "player" shows that the tag's case matters.
  for (const char* tag : {"Untagged", "player", "Dir", "Wasteted", "WashRoom"}) {
    SCOPED_TRACE(tag);
    const std::size_t before = soundsStarted();
    hd::reportTriggerEnter(*volume, body(tag));
    EXPECT_EQ(soundsStarted(), before);
    EXPECT_FALSE(point->isInvoking("offcheckpoint"));
  }
  // Twice the delay, so a switch-off scheduled by any of these bodies would have happened by now.
  frames(60);
  EXPECT_TRUE(point->gameObject()->activeSelf());
}

TEST_F(CheckPointTest, ReEntryWithinTheHalfSecondPlaysAgainAndSchedulesASecondCall) {
  hd::Collider& player = body("Player");
  hd::reportTriggerEnter(*volume, player);
  const std::size_t afterFirst = soundsStarted();
  frames(15);  // 0.25 s
  hd::reportTriggerEnter(*volume, player);
  EXPECT_EQ(soundsStarted(), afterFirst + 1);
  // The first call still ends it at 0.5 s; the second finds it already off.
  frames(15);
  EXPECT_FALSE(point->gameObject()->activeSelf());
  // The second call is due at 0.25 + 0.5 = 0.75 s. It stays pending on the inactive object:
  // switching off does not cancel it.
  EXPECT_TRUE(point->isInvoking("offcheckpoint"));
  frames(15);
  EXPECT_FALSE(point->isInvoking("offcheckpoint"));
  EXPECT_FALSE(point->gameObject()->activeSelf());
}

TEST_F(CheckPointTest, AnInactiveCheckpointIsNotReachedAgain) {
  hd::Collider& player = body("Player");
  hd::reportTriggerEnter(*volume, player);
  frames(31);
  ASSERT_FALSE(point->gameObject()->activeSelf());
  const std::size_t before = soundsStarted();
  // The contact is reported by hand although the object is off, so the silence shows that an
  // inactive checkpoint does not react even then.
  hd::reportTriggerEnter(*volume, player);
  EXPECT_EQ(soundsStarted(), before);
}

}  // namespace
