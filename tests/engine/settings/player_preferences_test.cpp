/*
 * Checks how stored settings become PlayerPreferences and how a PreferenceWatch reports changes
 * from one read to the next. readPreferences returns usable values whatever is stored, together
 * with one message for each value it had to replace. The watch reads the same store repeatedly,
 * answers with a flag per group of settings and writes the messages to the log. Each test starts
 * from an empty store in memory, so a value that was not set reads as its default.
 */
#include "engine/settings/player_preferences.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/services/log.hpp"
#include "engine/settings/preference_watch.hpp"
#include "engine/settings/settings_store.hpp"

namespace hd::test {
namespace {

class PlayerPreferencesTest : public ::testing::Test {
 protected:
  Log log;
  // Declared after log because it is built with it; members are destroyed in reverse order, so the
  // log also outlives the store.
  std::unique_ptr<SettingsStore> store = SettingsStore::inMemory(log);
};

TEST_F(PlayerPreferencesTest, AnEmptyStoreReadsEveryDefaultWithoutAWord) {
  const PreferencesReading r = readPreferences(*store);
  EXPECT_EQ(r.preferences, PlayerPreferences{});
  EXPECT_TRUE(r.problems.empty());
  // The numbers are spelled out because the comparison with PlayerPreferences{} would still pass
  // if a default in the struct were changed.
  EXPECT_EQ(r.preferences.musicVolume, 100);
  EXPECT_TRUE(r.preferences.vsync);
  EXPECT_EQ(r.preferences.frameCap, 60);
  EXPECT_EQ(r.preferences.windowWidth, 1280);
  EXPECT_EQ(r.preferences.windowHeight, 720);
}

// One row of the table below: the number stored under key, the number expected back, and whether
// exactly one message must come with it.
struct IntCase {
  const char* key;
  int stored;
  int reads;
  bool problem;
};

// Lets one table cover numbers and switches: a bool comes back as 0 or 1. A key without a branch
// records a failure and gives -1, so a new key in the table needs a line here.
int field(const PlayerPreferences& p, const std::string& key) {
  if (key == kMusicVolumeKey) return p.musicVolume;
  if (key == kEffectsVolumeKey) return p.effectsVolume;
  if (key == kWindowWidthKey) return p.windowWidth;
  if (key == kWindowHeightKey) return p.windowHeight;
  if (key == kFrameCapKey) return p.frameCap;
  if (key == kUiScaleKey) return p.uiScalePercent;
  if (key == kFullscreenKey) return p.fullscreen;
  if (key == kVsyncKey) return p.vsync;
  ADD_FAILURE() << "no field for " << key;
  return -1;
}

TEST_F(PlayerPreferencesTest, NumbersAreBroughtIntoTheirRangeAndSaySo) {
  // Rows sit on and just past the edges of each range. The frame cap accepts 0 besides 30 to 360,
  // yet -5 goes to 30 and not to the nearer 0. Switches are not clamped but fall back to their
  // default: fullscreen 2 reads 0 and vsync -1 reads 1, where clamping would give 1 and 0.
  const IntCase cases[] = {
      {kMusicVolumeKey, 0, 0, false},        {kMusicVolumeKey, 100, 100, false},
      {kMusicVolumeKey, -1, 0, true},        {kMusicVolumeKey, 101, 100, true},
      {kEffectsVolumeKey, 37, 37, false},    {kEffectsVolumeKey, 2000000000, 100, true},
      {kWindowWidthKey, 640, 640, false},    {kWindowWidthKey, 639, 640, true},
      {kWindowWidthKey, 7681, 7680, true},   {kWindowHeightKey, 360, 360, false},
      {kWindowHeightKey, 0, 360, true},      {kFrameCapKey, 0, 0, false},
      {kFrameCapKey, 30, 30, false},         {kFrameCapKey, 29, 30, true},
      {kFrameCapKey, -5, 30, true},          {kFrameCapKey, 361, 360, true},
      {kUiScaleKey, 50, 50, false},          {kUiScaleKey, 49, 50, true},
      {kUiScaleKey, 301, 300, true},         {kFullscreenKey, 1, 1, false},
      {kFullscreenKey, 0, 0, false},         {kFullscreenKey, 2, 0, true},
      {kVsyncKey, 0, 0, false},              {kVsyncKey, -1, 1, true},
  };
  for (const IntCase& c : cases) {
    // Without this, an out-of-range value from an earlier row would add its own message and break
    // the count.
    store->removeAll();
    store->setInt(c.key, c.stored);
    const PreferencesReading r = readPreferences(*store);
    EXPECT_EQ(field(r.preferences, c.key), c.reads) << c.key << " = " << c.stored;
    // An assertion that stops the test, because problems[0] is read next and must exist.
    ASSERT_EQ(r.problems.size(), c.problem ? 1u : 0u) << c.key << " = " << c.stored;
    if (c.problem) {
      EXPECT_NE(r.problems[0].find(c.key), std::string::npos) << r.problems[0];
    }
  }
}

TEST_F(PlayerPreferencesTest, ATextWhereANumberBelongsReadsTheDefault) {
  // "50" is in the list because a text is not converted even when it looks like a number: the
  // volume stays 100.
  for (const char* garbage : {"", "loud", "50", "1.5"}) {
    store->removeAll();
    store->setText(kMusicVolumeKey, garbage);
    store->setText(kFullscreenKey, garbage);
    const PreferencesReading r = readPreferences(*store);
    EXPECT_EQ(r.preferences.musicVolume, 100) << garbage;
    EXPECT_FALSE(r.preferences.fullscreen) << garbage;
    // One message per key, with the music volume before fullscreen, which the index below relies
    // on.
    ASSERT_EQ(r.problems.size(), 2u) << garbage;
    EXPECT_EQ(r.problems[0], std::string("MusicVolume holds \"") + garbage + "\", not a number; using the default");
  }
}

TEST_F(PlayerPreferencesTest, TheWatchReportsOnlyWhatChangedSinceTheLastFrame) {
  PreferenceWatch watch;
  EXPECT_TRUE(watch.first());
  PreferenceChanges c = watch.read(*store, log);
  // The first read reports every group as changed although the store is empty, so a caller can
  // apply all settings through the same path at the start.
  EXPECT_TRUE(c.volumes && c.fullscreen && c.windowSize && c.vsync && c.frameCap && c.uiScale);
  EXPECT_FALSE(watch.read(*store, log).any());

  // Height alone is enough to set windowSize, the flag it shares with the width.
  store->setInt(kWindowHeightKey, 900);
  c = watch.read(*store, log);
  EXPECT_TRUE(c.windowSize);
  EXPECT_FALSE(c.volumes || c.fullscreen || c.vsync || c.frameCap || c.uiScale);
  EXPECT_EQ(watch.current().windowHeight, 900);

  // A stored value that reads the same as before is no change.
  store->setInt(kMusicVolumeKey, 100);
  // The key was absent and read as the default 100, so storing 100 changes the store but not the
  // value read.
  EXPECT_FALSE(watch.read(*store, log).any());
  store->setInt(kEffectsVolumeKey, 40);
  EXPECT_TRUE(watch.read(*store, log).volumes);
  EXPECT_EQ(watch.current().effectsVolume, 40);
}

TEST_F(PlayerPreferencesTest, TheWatchLogsAStoredProblemOnceUntilTheValueChanges) {
  PreferenceWatch watch;
  log.setEchoToStderr(false);
  store->setInt(kFrameCapKey, 1000);
  // Three reads stand for three frames with the same bad value, and one message is expected from
  // them.
  for (int frame = 0; frame < 3; ++frame) watch.read(*store, log);
  const auto count = [&](const std::string& text) {
    int n = 0;
    // The comparison adds 1 for each captured line that equals the text exactly.
    for (const LogLine& line : log.captured()) n += line.text == text;
    return n;
  };
  EXPECT_EQ(count("FrameCap 1000 is outside 30 to 360; using 360"), 1);
  // A valid value in between makes the watch forget the complaint, so the same 1000 is logged
  // again and the total becomes 2.
  store->setInt(kFrameCapKey, 120);
  watch.read(*store, log);
  store->setInt(kFrameCapKey, 1000);
  watch.read(*store, log);
  EXPECT_EQ(count("FrameCap 1000 is outside 30 to 360; using 360"), 2);
}

}  // namespace
}  // namespace hd::test
