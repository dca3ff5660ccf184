// The horn: playhorn1 sounds the horn clip once at 0.7 of the source's volume, over whatever
// the source plays.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/media/audio_source.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "world/playhorn.hpp"

namespace {

// Presses the horn and reads the audio system's record of started sounds to see what was played.
// The source is given a different clip from the horn's, so the tests can tell a one-shot from a
// change to the source itself.
class PlayhornTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
    hd::GameObject* o = e().createObject("Horn");
    source = o->addComponent<hd::AudioSource>();
    source->clip = "engine-idle";
    horn = o->addComponent<playhorn>();
    horn->impact = "car-horn";
    horn->audio = source;
  }
  hd::AudioSource* source = nullptr;
  playhorn* horn = nullptr;
};

TEST_F(PlayhornTest, SoundsTheHornOnceAtSevenTenthsOfTheVolume) {
  source->volume = 0.5f;
  horn->playhorn1();
  const auto& started = e().audio().started;
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].clip, "car-horn");
  // 0.5 x 0.7 = 0.35: the horn's share multiplies the source's volume and does not replace it.
  EXPECT_NEAR(started[0].volume, 0.35f, 1e-6);
  EXPECT_TRUE(started[0].oneShot);
  EXPECT_FALSE(source->isPlaying()) << "a one-shot leaves the source's own clip alone";
}

TEST_F(PlayhornTest, EveryPressSoundsAgainAndNoSourceMeansSilence) {
  horn->playhorn1();
  horn->playhorn1();
  EXPECT_EQ(e().audio().started.size(), 2u);
  // Without a source the press must return without failing, and the count stays at the two earlier
  // presses.
  horn->audio = nullptr;
  horn->playhorn1();
  EXPECT_EQ(e().audio().started.size(), 2u);
}

}  // namespace
