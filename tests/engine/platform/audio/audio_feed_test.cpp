/*
 * Plays the engine's audio sources through a feed into a real mixer and checks the voices that
 * result. A test changes a source, then step() runs an engine frame, has the feed collect the
 * changes into a batch, applies it to the mixer and mixes a block of samples. A voice started by
 * play() carries its source's handle as owner, by which later changes find it; a one-shot has none
 * and runs on by itself. The feed remembers loops from one collect to the next, so a test keeps
 * one feed and one mixer throughout.
 */
#include "engine/platform/audio/audio_feed.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/media/audio_source.hpp"
#include "engine/platform/audio/audio_mixer.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

// The engine's audio sources driving a real mixer, a frame at a time as the desktop does.
class AudioFeedTest : public ComponentTest {
 protected:
  // Loaded once and shared by all the tests in the process. Voices point at the sounds in it, so
  // tests can compare addresses. An empty result from load counts as success, and a failed load is
  // reported again at each call.
  static const SoundBank& bank() {
    static SoundBank b;
    static const bool loaded = b.load(game::contentDir() / "sounds").empty();
    EXPECT_TRUE(loaded);
    return b;
  }
  // Makes a source that is silent until a test plays it, on its own object unless one is given.
  // The clip length of 0.2 s is only what the source believes; the mixer plays the recorded
  // samples, and several tests rely on the two differing.
  AudioSource* source(const std::string& clip, bool loop, GameObject* on = nullptr) {
    AudioSource* s = on ? on->addComponent<AudioSource>() : add<AudioSource>("Speaker");
    s->clip = clip;
    s->loop = loop;
    s->clipLength = 0.2f;
    return s;
  }
  // One frame: the engine runs, the feed hands its changes over, the device takes 1/60 s.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frames(1);
      // Collected after the frame, so the batch sees what the frame changed, and applied before
      // mixing, so a voice started in this step has already advanced when the step ends.
      mixer.apply(feed.collect(e(), bank()));
      // 800 stereo frames of two samples each are 1/60 s at 48,000 frames a second, so at normal
      // pitch a voice moves on by 800 per step.
      std::vector<std::int16_t> out(2 * 800);
      mixer.mix(out.data(), 800);
    }
  }
  std::vector<AudioMixer::VoiceView> voices() const { return mixer.voices(); }

  AudioFeed feed;
  AudioMixer mixer;
};

TEST_F(AudioFeedTest, OneShotsPlayToTheirEndWhateverBecomesOfTheSource) {
  AudioSource* s = source("click", false);
  s->playOneShot("coin", 0.5f);
  step();
  ASSERT_EQ(voices().size(), 1u);
  EXPECT_EQ(voices()[0].sound, &bank().sound(SoundId::Coin));
  EXPECT_FLOAT_EQ(voices()[0].volume, 0.5f);
  // Generation 0 means no owner, which is why destroying the source below can't end the voice.
  EXPECT_EQ(voices()[0].owner.generation, 0u);
  e().destroy(s->gameObject());
  step(10);  // 1/6 s into a half-second coin
  EXPECT_EQ(voices().size(), 1u);
  // 41 steps in all, about 0.68 s, which is past the coin's end.
  step(30);
  EXPECT_TRUE(voices().empty());
}

TEST_F(AudioFeedTest, TheStartRecordsAreTakenEveryFrame) {
  AudioSource* s = source("click", false);
  s->playOneShot("click");
  s->play();
  step();
  // Collecting empties the records; left in place, they would start the same sounds again on the
  // next frame.
  EXPECT_TRUE(e().audio().started.empty());
  EXPECT_EQ(voices().size(), 2u);
  step();
  EXPECT_EQ(voices().size(), 2u);  // nothing started twice
}

TEST_F(AudioFeedTest, ALoopPlaysPastItsClipLengthUntilItsSourceEnds) {
  struct Case {
    const char* how;
    std::function<void(AudioSource&)> end;
  };
  const Case cases[] = {
      {"stop", [](AudioSource& s) { s.stop(); }},
      {"disable", [](AudioSource& s) { s.setEnabled(false); }},
      {"deactivate", [](AudioSource& s) { s.gameObject()->setActive(false); }},
      {"destroy", [this](AudioSource& s) { e().destroy(s.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    AudioSource* s = source("menu-music", true);
    s->play();
    // One second, five times the clip length the source was given.
    step(60);
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_EQ(voices()[0].owner, s->handle());
    EXPECT_TRUE(voices()[0].loop);
    EXPECT_EQ(voices()[0].sound, &bank().sound(SoundId::MenuMusic));
    c.end(*s);
    step(2);
    EXPECT_TRUE(voices().empty());
    EXPECT_TRUE(feed.trackedLoops().empty());
    // After "destroy" the source is gone and s must not be used. The comparison goes through
    // std::string because two char pointers would compare by address.
    if (c.how != std::string("destroy")) e().destroy(s->gameObject());
    step();
  }
}

TEST_F(AudioFeedTest, APlayedSoundThatDoesNotLoopOutlivesItsClipLength) {
  AudioSource* s = source("celebration", false);
  // Three frames' worth, so after ten steps the source has finished while its voice must still be
  // there.
  s->clipLength = 0.05f;  // the source counts itself done long before the sound is
  s->play();
  step(10);
  EXPECT_FALSE(s->isPlaying());
  ASSERT_EQ(voices().size(), 1u);
  EXPECT_FALSE(voices()[0].loop);
}

TEST_F(AudioFeedTest, APausedSourceHoldsItsLoopInPlace) {
  AudioSource* s = source("vacuum", true);
  s->play();
  step(5);
  s->pause();
  step();
  // Read after a step, because the pause reaches the mixer only with the next batch; before that
  // the voice would still move.
  const std::size_t held = voices().at(0).position;
  step(20);
  EXPECT_TRUE(voices().at(0).held);
  EXPECT_EQ(voices().at(0).position, held);
  s->unPause();
  step();
  EXPECT_FALSE(voices().at(0).held);
  // Holds as long as the loop doesn't wrap: the voice has played six steps by now, 4,800 samples.
  EXPECT_GT(voices().at(0).position, held);
}

TEST_F(AudioFeedTest, VolumeAndMuteOfALoopedSourceReachItsVoice) {
  AudioSource* s = source("menu-music", true);
  s->play();
  step();
  s->volume = 0.3f;  // the music slider
  step();
  EXPECT_FLOAT_EQ(voices().at(0).volume, 0.3f);
  // Mute arrives as volume 0 and doesn't end the voice, so the loop keeps its place.
  s->mute = true;
  step();
  EXPECT_FLOAT_EQ(voices().at(0).volume, 0.0f);
}

TEST_F(AudioFeedTest, ASourceStartingAgainRestartsItsOwnVoice) {
  AudioSource* s = source("menu-music", true);
  AudioSource* other = source("menu-music", true);
  s->play();
  other->play();
  step(30);
  s->play();
  step();
  // The restarted voice is dropped and added anew at the end, so the other source's comes first.
  // That one has run 31 steps, the new one a single step.
  const auto v = voices();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].owner, other->handle());
  EXPECT_EQ(v[1].owner, s->handle());
  EXPECT_LT(v[1].position, v[0].position);
}

// Object and clip are the same for all five, so only the component's handle can tell the voices
// apart.
TEST_F(AudioFeedTest, PooledSourcesOnOneObjectEachGetTheirOwnVoice) {
  // The fortune wheel's five tick sources share one object and one clip.
  GameObject* wheel = e().createObject("Wheel");
  std::vector<AudioSource*> pool;
  for (int i = 0; i < 5; ++i) pool.push_back(source("wheel-ting", false, wheel));
  step();
  pool[0]->play();
  step();
  pool[1]->play();
  pool[2]->play();
  step();
  const auto v = voices();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].owner, pool[0]->handle());
  EXPECT_NE(v[1].owner, v[2].owner);
  for (const auto& voice : v) EXPECT_NE(voice.owner, pool[3]->handle());
}

// The start is still on record when the feed collects, but the source no longer plays. Started as
// a loop, the sound would have nobody to stop it, so it plays once without an owner.
TEST_F(AudioFeedTest, ALoopStoppedWithinTheFramePlaysOnceUnbound) {
  AudioSource* playing = source("coin", true);
  playing->play();
  step(10);
  AudioSource* s = source("coin", true);
  s->play();
  s->stop();
  step();
  // The source already playing the same clip is not taken for the one that stopped.
  const auto v = voices();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].owner, playing->handle());
  // Eleven steps make 8,800. Had the running voice been restarted by mistake, it would stand at
  // 800.
  EXPECT_GT(v[0].position, 800u * 10);
  EXPECT_FALSE(v[1].loop);
  EXPECT_EQ(v[1].owner.generation, 0u);
}

TEST_F(AudioFeedTest, GlobalVolumeAndPauseReachTheMixer) {
  AudioSource* s = source("menu-music", true);
  s->play();
  step();
  e().audio().paused = true;
  step();
  const std::size_t held = voices().at(0).position;
  EXPECT_TRUE(mixer.paused());
  step(10);
  EXPECT_EQ(voices().at(0).position, held);
  e().audio().paused = false;
  e().audio().volume = 0;  // the level-complete mute
  e().audio().musicVolume = 0.25f;
  e().audio().effectsVolume = 0.75f;
  // Collected without being applied, so the values can be read from the batch itself.
  MixerBatch batch = feed.collect(e(), bank());
  EXPECT_FALSE(batch.paused);
  EXPECT_FLOAT_EQ(batch.masterVolume, 0.0f);
  EXPECT_FLOAT_EQ(batch.musicVolume, 0.25f);
  EXPECT_FLOAT_EQ(batch.effectsVolume, 0.75f);
}

TEST_F(AudioFeedTest, ThePitchOfASourceReachesItsVoiceAndFollowsWhileItLoops) {
  AudioSource* engine = source("car-engine", true);
  engine->pitch = 1.5f;
  engine->play();
  step();
  ASSERT_EQ(voices().size(), 1u);
  EXPECT_FLOAT_EQ(voices().at(0).pitch, 1.5f);
  engine->pitch = 0.8f;  // the car slows
  step();
  EXPECT_FLOAT_EQ(voices().at(0).pitch, 0.8f);
  AudioSource* horn = source("car-horn", false);
  horn->pitch = 1.25f;
  // A one-shot takes the pitch its source has when it starts.
  horn->playOneShot("car-horn");
  step();
  ASSERT_EQ(voices().size(), 2u);
  EXPECT_FLOAT_EQ(voices().at(1).pitch, 1.25f);
}

// The sound switch is the listener's volume; the music switch is the music source's own
// volume (the menu's slider): the one silences everything, the other the music alone.
TEST_F(AudioFeedTest, TheSoundAndMusicSwitchesSilenceWhatTheyShould) {
  AudioSource* music = source("menu-music", true);
  AudioSource* vacuum = source("vacuum", true);
  struct Case {
    bool playMusic;
    float listener, musicSlider;
    bool heard;
  };
  // The last case is the one that tells the switches apart: with the slider at 0 the vacuum is
  // still heard.
  const Case cases[] = {
      {true, 1, 1, true},  {true, 0, 1, false},  {true, 1, 0, false},  {true, 0, 0, false},
      {false, 1, 1, true}, {false, 0, 1, false}, {false, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.playMusic ? "music" : "vacuum") << " listener " << c.listener << " slider "
                                    << c.musicSlider);
    (c.playMusic ? music : vacuum)->play();
    (c.playMusic ? vacuum : music)->stop();
    e().audio().volume = c.listener;
    music->volume = c.musicSlider;
    step(3);  // past the glide
    std::vector<std::int16_t> out(2 * 4000);
    mixer.mix(out.data(), 4000);
    // Looks for the loudest sample of the block, since a single sample of an audible sound may
    // well be 0.
    int peak = 0;
    for (std::int16_t v : out) peak = std::max(peak, std::abs(int(v)));
    EXPECT_EQ(peak > 0, c.heard) << peak;
  }
}

TEST_F(AudioFeedTest, MusicClipsGoToTheMusicVolumeAndTheRestToTheEffectsVolume) {
  e().audio().musicVolume = 0.25f;
  e().audio().effectsVolume = 0.5f;
  source("menu-music", true)->play();
  source("mellowmere-brisklark", true)->play();
  source("click", false)->playOneShot("click");
  source("car-horn", false)->play();
  // No frame is needed first: play() and playOneShot() leave their start records at once.
  const MixerBatch batch = feed.collect(e(), bank());
  EXPECT_FLOAT_EQ(batch.musicVolume, 0.25f);
  EXPECT_FLOAT_EQ(batch.effectsVolume, 0.5f);
  ASSERT_EQ(batch.starts.size(), 4u);
  int music = 0;
  for (const MixerBatch::Start& start : batch.starts) music += start.sound->music;
  EXPECT_EQ(music, 2);
}

}  // namespace
}  // namespace hd::test
