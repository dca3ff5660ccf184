/*
 * Tests the mixer by itself with made-up sounds whose output can be worked out by hand. A test
 * starts voices, mixes a number of stereo frames and compares the 16-bit samples or the voices'
 * positions; a sample of 0.5 comes out as 16384. Flat sounds show the volume, rising ones the
 * place in the sound. Voices are listed in the order they were started and point at the caller's
 * Sound, so a sound must stay alive and in place while it is mixed.
 */
#include "engine/platform/audio/audio_mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace hd::test {
namespace {

// Every sample is the same, so the output depends on the volume alone and not on the position.
Sound constant(float value, std::size_t samples) { return Sound{SoundId::Blip, std::vector<float>(samples, value), false}; }

// Rises evenly to 0.5 and never holds 0: ramp(100) runs from 0.005 to 0.5. Each sample differs
// from its neighbours, so a skipped or repeated one shows.
Sound ramp(std::size_t samples) {
  Sound s{SoundId::Blip, {}, true};
  for (std::size_t i = 0; i < samples; ++i) s.samples.push_back(float(i + 1) / float(samples) * 0.5f);
  return s;
}

// No component stands behind these handles; the mixer only compares them to find a voice. Starting
// without one makes an unowned voice.
constexpr ComponentHandle kOwnerA{1, 1};
constexpr ComponentHandle kOwnerB{2, 1};

class AudioMixerTest : public ::testing::Test {
 protected:
  // Left channel of `frames` mixed frames (the right one is checked to match).
  std::vector<int> mix(std::size_t frames) {
    // Filled with 123 so that frames the mixer leaves unwritten can't pass for silence.
    std::vector<std::int16_t> out(2 * frames, 123);
    mixer.mix(out.data(), frames);
    std::vector<int> left;
    for (std::size_t i = 0; i < frames; ++i) {
      EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
      left.push_back(out[2 * i]);
    }
    return left;
  }
  std::size_t position(std::size_t voice) const { return mixer.voices().at(voice).position; }

  AudioMixer mixer;
  Sound half = constant(0.5f, 1000);
};

TEST_F(AudioMixerTest, AOneShotPlaysToItsEndAndLeaves) {
  mixer.start(half, 1, false);
  EXPECT_EQ(mix(600)[599], 16384);
  // 400 of the 1000 samples are left, so index 399 is the last one heard and the rest of the same
  // block must be silent.
  const std::vector<int> tail = mix(600);
  EXPECT_EQ(tail[399], 16384);
  EXPECT_EQ(tail[400], 0);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(AudioMixerTest, ALoopRunsFromItsEndIntoItsStart) {
  const Sound r = ramp(100);
  mixer.start(r, 1, true, kOwnerA);
  // Ten full passes of 100 and 50 samples of the next, hence the position of 50 below.
  const std::vector<int> out = mix(1050);
  EXPECT_EQ(out[99], out[199]);
  EXPECT_EQ(out[100], out[0]);
  ASSERT_EQ(mixer.voiceCount(), 1u);
  EXPECT_EQ(position(0), 50u);
}

TEST_F(AudioMixerTest, PauseHoldsEveryVoiceInPlace) {
  const Sound r = ramp(100);
  mixer.start(half, 1, false);
  mixer.start(r, 1, true, kOwnerA);
  mix(30);
  mixer.setPaused(true);
  // Longer than the 1000 samples of the one-shot: if pausing only muted the voices, this one would
  // have ended here.
  const std::vector<int> paused = mix(5000);
  EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](int s) { return s == 0; }));
  ASSERT_EQ(mixer.voiceCount(), 2u);
  EXPECT_EQ(position(0), 30u);
  EXPECT_EQ(position(1), 30u);
  mixer.setPaused(false);
  mix(10);
  EXPECT_EQ(position(0), 40u);
}

TEST_F(AudioMixerTest, MasterVolumeScalesTheMix) {
  struct Case {
    float master;
    int sample;
  };
  // Volumes above 1 count as 1; negative ones and NaN count as 0. For 0.5 the sample is 0.5 * 0.5
  // = 0.25, which is 8192.
  const Case cases[] = {{1, 16384}, {0.5f, 8192}, {0.25f, 4096}, {0, 0}, {2, 16384}, {-1, 0}, {NAN, 0}};
  for (const Case& c : cases) {
    AudioMixer m;
    const Sound loud = constant(0.5f, 10000);
    m.start(loud, 1, false);
    m.setMasterVolume(c.master);
    std::vector<std::int16_t> out(2 * 1000);
    m.mix(out.data(), 1000);  // past the glide
    EXPECT_NEAR(out[2 * 999], c.sample, 1) << c.master;
  }
}

TEST_F(AudioMixerTest, MusicFollowsTheMusicVolumeAndEverythingElseTheEffectsVolume) {
  struct Case {
    float music, effects;
    int musicSample, effectSample;
  };
  // The flat 0.25 gives 8192 at full volume; an effects volume of 0.25 makes it 0.0625, or 2048.
  // Each kind must ignore the other's volume.
  const Case cases[] = {{1, 1, 8192, 8192}, {0.5f, 1, 4096, 8192}, {1, 0, 8192, 0}, {0, 0.25f, 0, 2048}};
  for (const Case& c : cases) {
    const Sound quarter = constant(0.25f, 10000);
    for (const bool music : {true, false}) {
      AudioMixer m;
      m.setMusicVolume(c.music);
      m.setEffectsVolume(c.effects);
      Sound played = quarter;
      played.music = music;
      m.start(played, 1, true, kOwnerA);
      std::vector<std::int16_t> out(2 * 1000);
      m.mix(out.data(), 1000);  // started at its volume: no glide in
      EXPECT_NEAR(out[0], music ? c.musicSample : c.effectSample, 1) << c.music << " " << c.effects << " " << music;
      EXPECT_NEAR(out[2 * 999], music ? c.musicSample : c.effectSample, 1) << c.music << " " << c.effects;
    }
  }
}

TEST_F(AudioMixerTest, ABusVolumeChangedWhilePlayingGlidesToTheNewLevel) {
  Sound music = half;
  music.music = true;
  mixer.start(music, 1, false, kOwnerA);
  mix(10);
  MixerBatch batch;
  batch.musicVolume = 0.5f;
  mixer.apply(batch);
  // Ten samples more than the glide takes, so the last one has settled at 0.5 * 0.5, which is
  // 8192.
  const std::vector<int> out = mix(AudioMixer::kRampSamples + 10);
  EXPECT_GT(out.front(), 8192);  // not at once
  EXPECT_NEAR(out.back(), 8192, 1);
}

TEST_F(AudioMixerTest, VolumeChangesGlideInsteadOfJumping) {
  mixer.start(half, 1, false, kOwnerA);
  mix(10);
  mixer.refresh(kOwnerA, 0, false);
  const std::vector<int> out = mix(AudioMixer::kRampSamples + 10);
  // The even slope of a glide from 16384 to 0, with 2 to spare for rounding.
  const int maxStep = 16384 / AudioMixer::kRampSamples + 2;
  // Starts from the level already playing, so the join between the two blocks is checked as well.
  int prev = 16384;
  for (int s : out) {
    EXPECT_LE(std::abs(s - prev), maxStep);
    prev = s;
  }
  EXPECT_EQ(out.back(), 0);
}

TEST_F(AudioMixerTest, TheSumIsClampedToSixteenBits) {
  const Sound up = constant(0.9f, 100), down = constant(-0.9f, 100);
  for (int i = 0; i < 3; ++i) mixer.start(up, 1, false);
  EXPECT_EQ(mix(50)[49], 32767);
  // Without this the three loud voices would still play and cancel out the negative ones.
  mixer.stopAll();
  for (int i = 0; i < 3; ++i) mixer.start(down, 1, false);
  EXPECT_EQ(mix(50)[49], -32768);
}

TEST_F(AudioMixerTest, PastTheCapTheOldestOneShotMakesRoom) {
  AudioMixer capped(3);
  const Sound a = constant(0.1f, 100), b = constant(0.2f, 100), c = constant(0.3f, 100), loop = ramp(100);
  capped.start(loop, 1, true, kOwnerA);
  capped.start(a, 1, false);
  capped.start(b, 1, false);
  capped.start(c, 1, false);
  // The loop is the oldest voice but is passed over; a, the oldest one-shot, gives way to c.
  const auto voices = capped.voices();
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_EQ(voices[0].sound, &loop);
  EXPECT_EQ(voices[1].sound, &b);
  EXPECT_EQ(voices[2].sound, &c);
}

TEST_F(AudioMixerTest, WhenEveryVoiceLoopsANewcomerIsDropped) {
  AudioMixer capped(2);
  const Sound loop = ramp(100);
  capped.start(loop, 1, true, kOwnerA);
  capped.start(loop, 1, true, kOwnerB);
  // Nothing can make room, so the start has no effect and the loops play on.
  capped.start(half, 1, false);
  ASSERT_EQ(capped.voiceCount(), 2u);
  EXPECT_TRUE(capped.voices()[0].loop && capped.voices()[1].loop);
}

TEST_F(AudioMixerTest, AnOwnerStartingAgainReplacesItsOwnVoiceOnly) {
  const Sound other = constant(0.25f, 1000);
  mixer.start(half, 1, false, kOwnerA);
  mixer.start(half, 1, false, kOwnerB);
  mixer.start(half, 1, false);
  mix(10);
  mixer.start(other, 1, false, kOwnerA);
  // Unowned voices don't replace each other. The list is now B, the first unowned voice, A with
  // its new sound, and this one.
  mixer.start(half, 1, false);
  const auto voices = mixer.voices();
  ASSERT_EQ(voices.size(), 4u);
  EXPECT_EQ(voices[0].owner, kOwnerB);
  EXPECT_EQ(voices[2].owner, kOwnerA);
  EXPECT_EQ(voices[2].sound, &other);
  EXPECT_EQ(voices[2].position, 0u);
}

TEST_F(AudioMixerTest, AHeldVoiceWaitsSilentlyWhileOthersPlay) {
  const Sound quarter = constant(0.25f, 1000);
  mixer.start(half, 1, true, kOwnerA);
  mixer.start(quarter, 1, true, kOwnerB);
  mix(10);
  mixer.refresh(kOwnerA, 1, true);
  // Only the quarter is heard, 0.25 or 8192. The held voice stays at 10 while the other moves on
  // to 30.
  EXPECT_EQ(mix(20)[19], 8192);
  EXPECT_EQ(position(0), 10u);
  EXPECT_EQ(position(1), 30u);
  mixer.stop(kOwnerB);
  mixer.refresh(kOwnerA, 1, false);
  EXPECT_EQ(mix(5)[4], 16384);
  EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST_F(AudioMixerTest, MusicAndEffectsVolumesEachScaleTheirOwnKind) {
  struct Case {
    float music, effects;
    int musicSample, effectSample;
  };
  // The same limits as for the master volume: 2 counts as 1, while -1 and NaN count as 0.
  const Case cases[] = {{1, 1, 16384, 16384}, {0, 1, 0, 16384},      {1, 0, 16384, 0},
                        {0.5f, 0.25f, 8192, 4096}, {2, -1, 16384, 0}, {NAN, 1, 0, 16384}};
  for (const Case& c : cases) {
    for (bool isMusic : {true, false}) {
      AudioMixer m;
      Sound s = constant(0.5f, 10000);
      s.music = isMusic;
      m.setMusicVolume(c.music);
      m.setEffectsVolume(c.effects);
      m.start(s, 1, false);
      std::vector<std::int16_t> out(2 * 1000);
      m.mix(out.data(), 1000);
      EXPECT_NEAR(out[2 * 999], isMusic ? c.musicSample : c.effectSample, 1)
          << (isMusic ? "music " : "effect ") << c.music << " " << c.effects;
    }
  }
  // Under the master volume, and gliding when changed while a voice plays.
  Sound tune = constant(0.5f, 10000);
  tune.music = true;
  mixer.start(tune, 1, true, kOwnerA);
  mixer.setMasterVolume(0.5f);
  // The volumes multiply: 0.5 for the sample, 0.5 for the master and 1 for music make 0.25.
  EXPECT_NEAR(mix(1000)[999], 8192, 1);
  mixer.setMusicVolume(0);
  // Still audible at frame 10 because the change glides, and silent well before the block ends.
  const std::vector<int> fading = mix(1000);
  EXPECT_GT(fading[10], 0);
  EXPECT_EQ(fading[999], 0);
}

TEST_F(AudioMixerTest, PitchSetsHowFastAVoiceRunsThroughItsSound) {
  struct Case {
    float pitch;
    std::size_t positionAfter100;
  };
  // Out of range and NaN pitches are held to the range (NaN plays as recorded).
  const Case cases[] = {{1, 100}, {2, 200}, {0.5f, 50}, {4, 400}, {10, 400}, {0.1f, 25}, {0, 25}, {NAN, 100}};
  // The pitch is kept between 0.25 and 4, so 100 frames cover 25 to 400 samples. The ramp has
  // 1000, so no position has wrapped.
  for (const Case& c : cases) {
    AudioMixer m;
    const Sound r = ramp(1000);
    m.start(r, 1, true, kOwnerA, c.pitch);
    std::vector<std::int16_t> out(2 * 100);
    m.mix(out.data(), 100);
    EXPECT_EQ(m.voices().at(0).position, c.positionAfter100) << c.pitch;
  }
}

TEST_F(AudioMixerTest, ASlowedVoiceSoundsBetweenItsSamplesAndALoopWrapsAtItsPitch) {
  Sound steps{SoundId::Blip, {0.0f, 0.5f, 0.25f, 0.5f}, true};
  // At half pitch the voice reads at 0, 0.5, 1, 1.5 and so on. Position 1.5 lies between 0.5 and
  // 0.25, giving 0.375 or 12288. Eight frames cover four samples and bring the loop back to its
  // start.
  mixer.start(steps, 1, true, kOwnerA, 0.5f);
  const std::vector<int> out = mix(8);
  // Every other frame lies halfway between two samples; the last runs back into the first.
  EXPECT_EQ(out, (std::vector<int>{0, 8192, 16384, 12288, 8192, 12288, 16384, 8192}));
  // A looped voice takes its owner's new pitch as it plays, and wraps however far it steps.
  mixer.refresh(kOwnerA, 1, false, 3);
  // Five frames at pitch 3 cover 15 samples of a loop of 4, leaving it at position 3.
  mix(5);
  EXPECT_EQ(position(0), (4 + 15) % 4u);
  // A one-shot stepping past its end leaves.
  const Sound shortOne = constant(0.5f, 10);
  // At pitch 4 it reads samples 0, 4 and 8; the next step, to 12, is past its 10 samples. Only the
  // loop remains.
  mixer.start(shortOne, 1, false, {}, 4);
  mix(3);
  EXPECT_EQ(mixer.voiceCount(), 1u);
}

}  // namespace
}  // namespace hd::test
