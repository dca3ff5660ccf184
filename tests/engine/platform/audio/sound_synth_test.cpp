#include "engine/platform/audio/sound_synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/audio/sound_bank.hpp"
#include "engine/platform/audio/sound_files.hpp"

namespace hd::test {
namespace {

const SoundBank& bank() {
  static const SoundBank b;
  return b;
}

struct Expected {
  SoundId id;
  double minSeconds;
  double maxSeconds;
  bool loopable;
};

// One-shots are short enough to overlap freely; loops are long enough not to drone.
const Expected kSounds[] = {
    {SoundId::Click, 0.01, 0.1, false},     {SoundId::Chime, 0.3, 1.5, false},
    {SoundId::TaskDone, 0.3, 1.5, false},
    {SoundId::Coin, 0.2, 0.8, false},       {SoundId::WheelTick, 0.02, 0.12, false},
    {SoundId::Horn, 0.3, 1.0, false},       {SoundId::Fanfare, 1.5, 4.0, false},
    {SoundId::Pop, 0.05, 0.4, false},       {SoundId::VacuumLoop, 1.0, 4.0, true},
    {SoundId::Blip, 0.03, 0.2, false},
};

float peak(const Sound& s) {
  float p = 0;
  for (float v : s.samples) p = std::max(p, std::fabs(v));
  return p;
}

TEST(SoundSynth, EverySoundHasItsLengthKindAndIsAudibleWithoutClipping) {
  // Every sound is synthesised or read from a file (sound_files_test.cpp), never both.
  ASSERT_EQ(std::size(kSounds) + soundFiles().size(), kSoundCount);
  for (const Expected& e : kSounds) {
    const Sound& s = bank().sound(e.id);
    SCOPED_TRACE(std::string(soundName(e.id)));
    EXPECT_EQ(s.id, e.id);
    EXPECT_GE(s.seconds(), e.minSeconds);
    EXPECT_LE(s.seconds(), e.maxSeconds);
    EXPECT_EQ(s.loopable, e.loopable);
    EXPECT_EQ(soundFile(e.id), nullptr);
    EXPECT_FALSE(s.music);
    EXPECT_TRUE(std::all_of(s.samples.begin(), s.samples.end(), [](float v) { return std::isfinite(v); }));
    // Headroom so a few sounds at once stay under full scale.
    EXPECT_LE(peak(s), 0.7f);
    EXPECT_GE(peak(s), 0.2f);
  }
}

TEST(SoundSynth, OneShotsStartAndEndAtSilence) {
  for (const Expected& e : kSounds) {
    if (e.loopable) continue;
    const Sound& s = bank().sound(e.id);
    SCOPED_TRACE(std::string(soundName(e.id)));
    EXPECT_NEAR(s.samples.front(), 0.0f, 1e-3f);
    EXPECT_NEAR(s.samples.back(), 0.0f, 1e-3f);
  }
}

TEST(SoundSynth, LoopSeamsAreNoRougherThanTheSoundItself) {
  for (const Expected& e : kSounds) {
    if (!e.loopable) continue;
    const std::vector<float>& s = bank().sound(e.id).samples;
    SCOPED_TRACE(std::string(soundName(e.id)));
    // The step from the last sample back to the first, against the typical step inside.
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100), steps.end());
    const float p99 = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(s.front() - s.back()), p99);
  }
}

TEST(SoundSynth, GenerationIsRepeatable) {
  // Tests and bug reports hear the same sounds every run.
  EXPECT_EQ(synth::vacuumLoop().samples, bank().sound(SoundId::VacuumLoop).samples);
  EXPECT_EQ(synth::coin().samples, bank().sound(SoundId::Coin).samples);
}

}  // namespace
}  // namespace hd::test
