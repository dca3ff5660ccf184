/*
 * Checks when an audio source counts as playing and which sounds it starts. play() adds an entry
 * to the engine's audio().started list and marks the source as playing until its clipLength has
 * run out in real time, whereas playOneShot() only adds an entry. Pausing the audio service holds
 * every source, while pause() and stop() act on one.
 */
#include "engine/media/audio_source.hpp"

#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

class AudioSourceTest : public ComponentTest {
 protected:
  AudioSource* source(const std::string& clip = "ding", float length = 1) {
    auto* s = add<AudioSource>("Speaker");
    s->clip = clip;
    s->clipLength = length;
    return s;
  }
  std::vector<PlayedSound>& started() { return e().audio().started; }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthUnlessItLoops) {
  struct Case {
    bool loop;
    float length;
    int frames;
    bool playing;
  };
  // At 60 frames a second a clip of 0.5 s ends on frame 30. Length 0 is over after one frame
  // unless the source loops, since looping ignores the length.
  const Case cases[] = {
      {false, 1, 59, true}, {false, 1, 60, false}, {false, 0.5f, 29, true}, {false, 0.5f, 30, false},
      {true, 1, 600, true}, {false, 0, 1, false},  {true, 0, 60, true},
  };
  for (const Case& c : cases) {
    AudioSource* s = source("ding", c.length);
    s->loop = c.loop;
    s->play();
    frames(c.frames);
    EXPECT_EQ(s->isPlaying(), c.playing) << c.loop << " " << c.length << " after " << c.frames;
    e().destroy(s->gameObject());
    frames(1);
  }
}

TEST_F(AudioSourceTest, EveryStartIsRecordedWithItsVolume) {
  AudioSource* s = source("knock");
  s->volume = 0.5f;
  s->play();
  // The one-shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25.
  s->playOneShot("pop", 0.5f);
  s->volume = 3;  // read as 1
  s->playOneShot("pop");
  // A muted source still records its start, with volume 0.
  s->mute = true;
  s->play();
  // Must be an assert because the loop below indexes four entries.
  ASSERT_EQ(started().size(), 4u);
  const PlayedSound expected[] = {{"knock", 0.5f, false}, {"pop", 0.25f, true}, {"pop", 1, true}, {"knock", 0, false}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(started()[i].clip, expected[i].clip) << i;
    EXPECT_FLOAT_EQ(started()[i].volume, expected[i].volume) << i;
    EXPECT_EQ(started()[i].oneShot, expected[i].oneShot) << i;
  }
}

TEST_F(AudioSourceTest, OneShotsDoNotMakeTheSourcePlaying) {
  AudioSource* s = source();
  s->playOneShot("pop");
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, GlobalPauseHoldsPlayingSourcesInPlace) {
  AudioSource* s = source("music", 1);
  s->play();
  frames(30);
  e().audio().paused = true;
  // Paused frames add no time: 30 were played before, so 29 more leave the source playing and the
  // next one ends it.
  frames(600);
  EXPECT_TRUE(s->isPlaying());
  AudioSource* late = source("late", 1);
  late->play();
  EXPECT_TRUE(late->isPlaying()) << "play while paused still marks playing";
  // The start made during the pause is recorded as well.
  EXPECT_EQ(started().size(), 2u);
  e().audio().paused = false;
  frames(29);
  EXPECT_TRUE(s->isPlaying());
  frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, RunsOnRealTimeNotTheTimeScale) {
  AudioSource* s = source("music", 1);
  e().time().timeScale = 0;
  s->play();
  frames(60);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndStopForgetsIt) {
  AudioSource* s = source("music", 1);
  s->play();
  frames(30);
  s->pause();
  EXPECT_FALSE(s->isPlaying());
  frames(120);
  s->unPause();
  EXPECT_TRUE(s->isPlaying());
  // The 120 frames spent paused are not counted, so the source resumes at the 30 frames, or 0.5 s,
  // it had reached.
  EXPECT_NEAR(s->time(), 0.5f, 1e-4);
  s->stop();
  s->unPause();
  EXPECT_FALSE(s->isPlaying()) << "unpausing a stopped source does not start it";
}

TEST_F(AudioSourceTest, OnlyAnActiveEnabledSourcePlays) {
  AudioSource* s = source();
  s->setEnabled(false);
  s->play();
  s->playOneShot("pop");
  EXPECT_FALSE(s->isPlaying());
  // Calls on a disabled source are dropped: they record nothing.
  EXPECT_TRUE(started().empty());

  s->setEnabled(true);
  s->play();
  s->gameObject()->setActive(false);
  EXPECT_FALSE(s->isPlaying()) << "deactivating stops it";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  GameObject* o = e().createObject("Radio");
  // The fields are set while the object is inactive so that playOnAwake and the clip are known
  // when it wakes.
  o->setActive(false);
  auto* s = o->addComponent<AudioSource>();
  ASSERT_EQ(set(*s, "playOnAwake", true), "");
  ASSERT_EQ(set(*s, "clip", "tune"), "");
  EXPECT_TRUE(started().empty());
  o->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  ASSERT_EQ(started().size(), 1u);
  EXPECT_EQ(started()[0].clip, "tune");
}

TEST_F(AudioSourceTest, ScriptAccess) {
  AudioSource* s = source();
  // Unlike a direct write to the member, setting the field by name clamps the stored value: 1.5
  // becomes 1 and -2 becomes 0.
  ASSERT_EQ(set(*s, "volume", 1.5), "");
  EXPECT_FLOAT_EQ(s->volume, 1.0f);
  ASSERT_EQ(set(*s, "volume", -2), "");
  EXPECT_FLOAT_EQ(s->volume, 0.0f);
  EXPECT_EQ(get(*s, "playing").describe(), "false");
  call(*s, "Play");
  EXPECT_EQ(get(*s, "playing").describe(), "true");
  // The playing field can only be read.
  EXPECT_NE(set(*s, "playing", false), "");
  call(*s, "PlayOneShot", {"pop"});
  call(*s, "PlayOneShot", {"pop", 0.5});
  // One Play and two PlayOneShot calls; the volume argument may be left out.
  EXPECT_EQ(started().size(), 3u);
  ASSERT_EQ(set(*s, "enabled", false), "");
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace hd::test
