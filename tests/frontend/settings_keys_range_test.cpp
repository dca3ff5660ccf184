// Stored progress read back through the key register: a value the game can use comes back as
// stored, the bounds included; one just past either bound reads the default with an error line.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/settings/settings_store.hpp"
#include "frontend/LevelCount.hpp"
#include "frontend/SettingsKeys.hpp"
#include "engine/modules/engine_modules.hpp"

namespace {

// Puts raw integers into the settings store, reads them back through the keys and counts the error
// lines that the reads leave in the log. The keys take no engine argument, so they work on the
// engine made in SetUp. Writing by name through the store lets a test plant values without going
// through a key's own setter. The later tests turn to adding, which has to respect both the int
// limits and a key's range.
class SettingsKeysRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hd::EngineConfig cfg;
    cfg.echoLogToStderr = false;
    engine = hd::makeEngine(cfg);
  }
  int errorLines() const {
    int n = 0;
    for (const hd::LogLine& l : engine->log().captured()) n += l.level == hd::LogLevel::Error;
    return n;
  }
  std::unique_ptr<hd::Engine> engine;
};

struct RangeCase {
  const keys::IntKey& key;
  int stored;
  int reads;
  bool logged;
};

TEST_F(SettingsKeysRangeTest, LevelIndexAndClearedCountReadTheirDefaultOnlyOutsideTheirRange) {
  // The level index is bounded on both sides, so its last good value is kLevelCount - 1 and
  // kLevelCount itself already reads 0. The cleared count has a lower bound alone: kLevelCount
  // means the last level is done, and even INT_MAX comes back as stored.
  const std::vector<RangeCase> cases = {
      {keys::Levels, 0, 0, false},
      {keys::Levels, kLevelCount - 1, kLevelCount - 1, false},
      {keys::Levels, kLevelCount, 0, true},
      {keys::Levels, -1, 0, true},
      {keys::Levels, INT_MAX, 0, true},
      {keys::Levels, INT_MIN, 0, true},
      {keys::Level_Cleared_Count, 0, 0, false},
      {keys::Level_Cleared_Count, kLevelCount, kLevelCount, false},
      {keys::Level_Cleared_Count, INT_MAX, INT_MAX, false},
      {keys::Level_Cleared_Count, -1, 0, true},
  };
  for (const RangeCase& c : cases) {
    // Empties the log so that the count below belongs to this row alone.
    engine->log().clearCaptured();
    engine->settings().setInt(c.key.name, c.stored);
    EXPECT_EQ(c.key.get(), c.reads) << c.key.name << " stored as " << c.stored;
    EXPECT_EQ(errorLines(), c.logged ? 1 : 0) << c.key.name << " stored as " << c.stored;
    // Reading never rewrites what is stored.
    EXPECT_EQ(engine->settings().getInt(c.key.name, 12345), c.stored) << c.key.name;
  }
}

TEST_F(SettingsKeysRangeTest, TheErrorLineNamesTheKeyTheValueAndWhatIsReadInstead) {
  const int past = kLevelCount + 6;
  engine->settings().setInt("Levels", past);
  keys::Levels.get();
  // This key has no upper bound, so its message says "below 0" where the first one names a span.
  engine->settings().setInt("Level_Cleared_Count", -3);
  keys::Level_Cleared_Count.get();
  const auto& lines = engine->log().captured();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Stored Levels is " + std::to_string(past) + ", outside 0 to " + std::to_string(kLevelCount - 1) + "; reading 0");
  EXPECT_EQ(lines[1].text, "Stored Level_Cleared_Count is -3, below 0; reading 0");
}

TEST_F(SettingsKeysRangeTest, KeysWithoutARangeReadAnyStoredValue) {
  for (int v : {INT_MIN, -1, 0, 450, INT_MAX}) {
    engine->settings().setInt("Coins", v);
    EXPECT_EQ(keys::Coins.get(), v);
  }
  EXPECT_EQ(errorLines(), 0);
}

}  // namespace

namespace {

TEST_F(SettingsKeysRangeTest, AddingStopsAtTheIntLimitsInsteadOfWrapping) {
  struct AddCase {
    int stored;
    int delta;
    int after;
  };
  // INT_MAX - 450 plus 450 lands exactly on the limit, while INT_MAX - 449 plus 450 would be one
  // past it and stays at INT_MAX. At the other end, INT_MIN + 5 minus 10 would fall five below and
  // stays at INT_MIN.
  const std::vector<AddCase> cases = {
      {100, 450, 550},
      {INT_MAX - 450, 450, INT_MAX},
      {INT_MAX - 449, 450, INT_MAX},
      {INT_MAX, 200, INT_MAX},
      {INT_MIN + 5, -10, INT_MIN},
      {-10, 20, 10},
  };
  for (const AddCase& c : cases) {
    engine->settings().setInt("Coins", c.stored);
    keys::Coins.add(c.delta);
    EXPECT_EQ(engine->settings().getInt("Coins"), c.after) << c.stored << " + " << c.delta;
  }
}

TEST_F(SettingsKeysRangeTest, AddingToAValueOutsideItsRangeStartsFromTheDefault) {
  engine->settings().setInt("Level_Cleared_Count", -3);
  // The stored -3 reads as 0, so adding 1 stores 1; adding to the raw value would give -2.
  keys::Level_Cleared_Count.add(1);
  EXPECT_EQ(engine->settings().getInt("Level_Cleared_Count"), 1);
}

}  // namespace
