// The register of stored keys: every key under its exact text with its default, the composed
// owned-car family, keys named by scene data, and values kept across a restart.
#include "frontend/SettingsKeys.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/services/culture.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/modules/engine_modules.hpp"

namespace {

// Checks what the game's stored keys are called, what they read before anything is stored, and
// where their writes land. Values go in through a key and are read back from the store by literal
// text, so a renamed key fails even if it still agrees with itself. Most tests use a new engine
// from SetUp, whose store starts without these keys. The restart test builds its own engines one
// after the other over a single settings file.
class SettingsKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hd::EngineConfig cfg;
    cfg.echoLogToStderr = false;
    engine = hd::makeEngine(cfg);
  }
  hd::SettingsStore& store() { return engine->settings(); }
  std::unique_ptr<hd::Engine> engine;
};

struct IntCase {
  const keys::IntKey& key;
  const char* text;
  int absent;
};

// Every integer key of the game, the exact text it is stored under, and what it reads while absent.
const std::vector<IntCase> kIntKeys = {
    {keys::Levels, "Levels", 0},
    {keys::Level_Cleared_Count, "Level_Cleared_Count", 0},
    {keys::Coins, "Coins", 0},
    {keys::UserAge, "UserAge", 0},
    {keys::Age, "Age", 0},
    {keys::Check, "Check", 0},
    {keys::FreeMode, "FreeMode", 0},
    {keys::SelectedBus, "SelectedBus", 0},
    {keys::SelectedCar, "SelectedCar", 0},
    {keys::Unlock, "Unlock", 0},
    {keys::Secore, "Secore", 0},
    {keys::RateUsPanel, "RateUsPanel", 0},
    {keys::ShowRatePanel, "ShowRatePanel", 0},
    {keys::GameSound, "GameSound", 0},
    {keys::RatingCounter, "RatingCounter", 0},
    {keys::COINS_COUNT, "COINS_COUNT", 1000},
    {keys::EnableReward, "EnableReward", 0},
    {keys::Next_Reward_Index, "Next_Reward_Index", 0},
    {keys::FullScreenAdCapSeconds, "FullScreenAdCapSeconds", 120},
};

struct TextCase {
  const keys::TextKey& key;
  const char* text;
};

// There is no column for the absent value, because the timer key's default depends on the clock
// and the culture.
const std::vector<TextCase> kTextKeys = {
    {keys::UserName, "UserName"},
    {keys::TIMER_KEY, "TIMER_KEY"},
    {keys::Reward_Claim_Datetime, "Reward_Claim_Datetime"},
    {keys::NextReward_Datetime, "NextReward_Datetime"},
};

TEST_F(SettingsKeysTest, EveryIntKeyReadsItsDefaultWhileAbsentAndWritesUnderItsExactText) {
  for (const IntCase& c : kIntKeys) {
    // Read before has() is asked, so the next check also shows that reading a default does not
    // store it.
    EXPECT_EQ(c.key.get(), c.absent) << c.text;
    EXPECT_FALSE(c.key.has()) << c.text;
    // Seven more than the default, such as 1007 for COINS_COUNT, so a lost write cannot pass for a
    // stored value.
    c.key.set(c.absent + 7);
    EXPECT_TRUE(c.key.has()) << c.text;
    // The fallback of -1 matches no expected value, so a key written under another text shows up
    // here.
    EXPECT_EQ(store().getInt(c.text, -1), c.absent + 7) << c.text;
    EXPECT_EQ(c.key.get(), c.absent + 7) << c.text;
  }
  EXPECT_EQ(store().keys().size(), kIntKeys.size());  // no key wrote anywhere else
}

TEST_F(SettingsKeysTest, StoredZeroIsAValueNotTheDefault) {
  // A fortune wheel spent down to nothing must not come back with a fresh 1000.
  keys::COINS_COUNT.set(0);
  EXPECT_EQ(keys::COINS_COUNT.get(), 0);
}

TEST_F(SettingsKeysTest, EveryTextKeyWritesUnderItsExactText) {
  for (const TextCase& c : kTextKeys) {
    EXPECT_FALSE(c.key.has()) << c.text;
    c.key.set(std::string("value of ") + c.text);
    EXPECT_EQ(store().getText(c.text), std::string("value of ") + c.text);
    EXPECT_EQ(c.key.get(), std::string("value of ") + c.text);
  }
}

TEST_F(SettingsKeysTest, NoTwoKeysShareAText) {
  std::set<std::string> seen;
  // insert() reports false for a text already in the set. The text keys below go into the same
  // set, so an integer key and a text key cannot share a name either.
  for (const IntCase& c : kIntKeys) EXPECT_TRUE(seen.insert(c.key.name).second) << c.key.name;
  for (const TextCase& c : kTextKeys) EXPECT_TRUE(seen.insert(c.key.name).second) << c.key.name;
}

TEST_F(SettingsKeysTest, TextKeysReadEmptyWhileAbsentExceptTheTimerWhichReadsNow) {
  // A fixed clock makes the default predictable: 14:05:06 reads as 2:05:06 PM in the starting
  // culture, and the same moment changes form once the culture does.
  engine->clock().setScripted({2026, 3, 9, 14, 5, 6});
  EXPECT_EQ(keys::UserName.get(), "");
  EXPECT_EQ(keys::Reward_Claim_Datetime.get(), "");
  EXPECT_EQ(keys::NextReward_Datetime.get(), "");
  EXPECT_EQ(keys::TIMER_KEY.get(), "3/9/2026 2:05:06 PM");
  engine->setCulture(*hd::Culture::find("de-DE"));
  EXPECT_EQ(keys::TIMER_KEY.get(), "09.03.2026 14:05:06");  // the form it is parsed back with
  EXPECT_FALSE(keys::TIMER_KEY.has());  // reading the default stores nothing
  keys::TIMER_KEY.set("01.01.2026 00:00:00");
  // An hour passes, but a stored time must win over the clock.
  engine->clock().advance(3600);
  EXPECT_EQ(keys::TIMER_KEY.get(), "01.01.2026 00:00:00");
}

TEST_F(SettingsKeysTest, OwnedCarFlagsAreThePrefixAndTheDecimalIndex) {
  keys::SelectedBusOwned.set(3, 1);
  // A two-digit index shows that the whole number is appended; car 12 must not mark car 1 as
  // owned.
  keys::SelectedBusOwned.set(12, 1);
  EXPECT_EQ(store().getInt("SelectedBus3"), 1);
  EXPECT_EQ(store().getInt("SelectedBus12"), 1);
  EXPECT_EQ(keys::SelectedBusOwned.get(3), 1);
  EXPECT_TRUE(keys::SelectedBusOwned.has(12));
  EXPECT_FALSE(keys::SelectedBusOwned.has(1));
  EXPECT_EQ(keys::SelectedBusOwned.get(1), 0);
  // The chosen car is a key of its own, untouched by the flags.
  EXPECT_FALSE(keys::SelectedBus.has());
  // Choosing car 2 writes 2 under "SelectedBus", which must not be taken for the flag
  // "SelectedBus2".
  keys::SelectedBus.set(2);
  EXPECT_EQ(keys::SelectedBusOwned.get(2), 0);
}

TEST_F(SettingsKeysTest, SceneNamedKeysAreStoredUnderTheirNameAndStayValid) {
  // The key holds its name as a C string, so the characters have to live somewhere that outlasts
  // the argument passed in here.
  keys::IntKey cash = keys::named("DailyCash");
  cash.set(cash.get() + 50);
  // Many other names later, the first key still names the same text.
  for (int i = 0; i < 200; ++i) keys::named("Filler" + std::to_string(i));
  // Joined at run time so that the name has to be matched by its characters, not by the address of
  // a literal. Both keys then add to one value: 50 + 25 = 75.
  keys::IntKey again = keys::named(std::string("Daily") + "Cash");
  again.set(again.get() + 25);
  EXPECT_STREQ(cash.name, "DailyCash");
  EXPECT_EQ(store().getInt("DailyCash"), 75);
  EXPECT_EQ(keys::named("DailyDiamond").get(), 0);
}

TEST(SettingsKeysRestart, WritesThroughTheRegisterSurviveARestart) {
  // The process id in the name keeps test runs at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("hd_keys_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "settings.db";
  hd::Log log;
  // The engine lives inside the loop body, so the first one is destroyed before the second run
  // opens the file again; this stands in for the restart.
  for (int run = 0; run < 2; ++run) {
    hd::EngineConfig cfg;
    cfg.echoLogToStderr = false;
    cfg.settings = hd::SettingsStore::openFile(file, log);
    hd::Engine engine(cfg);
    hd::installEngineModules(engine);
    if (run == 0) {
      keys::SelectedBusOwned.set(4, 1);
      keys::Coins.set(150);
      // Written out explicitly, and the result checked, before the first engine goes away.
      EXPECT_TRUE(keys::flush());
    } else {
      EXPECT_EQ(keys::SelectedBusOwned.get(4), 1);
      EXPECT_EQ(keys::Coins.get(), 150);
    }
  }
  // Comes after the loop, when the second engine has been destroyed as well.
  std::filesystem::remove_all(dir);
}

}  // namespace
