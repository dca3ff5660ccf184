// A whole session's writes, as the game issues them, under a file layer that stops dead at
// change call k, for every k: the process killed there (the files copied as they lie), or every
// change from k on failing (a dying disk). Reopened with the real file layer, the file must
// pass SQLite's integrity check and hold every key as it was before or after the step in
// flight: no completion, purchase or reward half stored.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/services/log.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/sqlite_settings_backend.hpp"
#include "tests/engine/settings/fault_vfs.hpp"
#include "tests/engine/settings/settings_test_files.hpp"

namespace fs = std::filesystem;

namespace hd {
namespace {

using test::FaultVfs;
using test::StoredValues;

constexpr int kPayPerLevel = 450;
constexpr int kCarPrice = 2500;

// One thing the player does: the writes the game makes for it, flush included.
using Step = std::function<void(SettingsStore&)>;

void complete(SettingsStore& s, int level) {
  if (level == s.getInt("Level_Cleared_Count")) {
    s.batch([&] {
      s.setInt("Level_Cleared_Count", s.getInt("Level_Cleared_Count") + 1);
      s.setInt("Coins", s.getInt("Coins") + kPayPerLevel);
    });
    s.flush();
  }
}

void buyCar(SettingsStore& s, int car) {
  const int balance = s.getInt("Coins");
  if (balance < kCarPrice) return;
  s.batch([&] {
    s.setInt("Coins", balance - kCarPrice);
    s.setInt("SelectedBus" + std::to_string(car), 1);
  });
  s.flush();
}

void claimDailyReward(SettingsStore& s, int day) {
  s.batch([&] {
    s.setText("Reward_Claim_Datetime", "12/" + std::to_string(day) + "/2026 9:00:00 AM");
    s.setText("NextReward_Datetime", "12/" + std::to_string(day + 1) + "/2026 9:00:00 AM");
    s.setInt("DailyCash", s.getInt("DailyCash") + 100 * day);
    s.setInt("Next_Reward_Index", day % 7);
  });
  s.flush();
}

void spinWheel(SettingsStore& s) {
  s.batch([&] {
    s.setInt("COINS_COUNT", s.getInt("COINS_COUNT", 1000) - 100);
    s.flush();  // the wheel flushes its balance; inside the batch that waits for the batch
    s.setInt("EnableReward", 1);
  });
}

std::vector<Step> session() {
  std::vector<Step> steps;
  steps.push_back([](SettingsStore& s) {
    s.batch([&] {
      s.setInt("RateUsPanel", 0);
      s.setInt("ShowRatePanel", 0);
      s.setInt("GameSound", 0);
      s.setInt("RateUsPanel", 0);
    });
  });
  steps.push_back([](SettingsStore& s) {
    s.batch([&] {
      s.setText("UserName", "Name: Sam");
      s.setInt("UserAge", 9);
    });
    s.flush();
  });
  steps.push_back([](SettingsStore& s) { s.setInt("Check", 1); });
  for (int level = 0; level < 7; ++level) {
    steps.push_back([level](SettingsStore& s) { s.setInt("Levels", level); });  // chosen in the menu
    steps.push_back([level](SettingsStore& s) { complete(s, level); });
    if (level == 5) steps.push_back([](SettingsStore& s) { buyCar(s, 1); });
    if (level % 3 == 1) steps.push_back([level](SettingsStore& s) { claimDailyReward(s, level); });
    if (level == 3) steps.push_back(spinWheel);
  }
  steps.push_back([](SettingsStore& s) { s.setInt("Levels", 2); });
  steps.push_back([](SettingsStore& s) { complete(s, 2); });  // a replay pays nothing
  return steps;
}

// What the store holds after each number of steps, from a run in memory.
std::vector<StoredValues> expectedStates() {
  Log log;
  auto store = SettingsStore::inMemory(log);
  std::vector<StoredValues> states{test::valuesOf(*store)};
  for (const Step& step : session()) {
    step(*store);
    states.push_back(test::valuesOf(*store));
  }
  return states;
}

std::unique_ptr<SettingsStore> openThroughFaults(const fs::path& file, Log& log) {
  SqliteSettingsBackend::Options options;
  options.vfs = FaultVfs::kName;
  options.busyTimeout = std::chrono::milliseconds(0);
  return std::make_unique<SettingsStore>(SqliteSettingsBackend::open(file, log, options), log);
}

// Plays the session; `onStep` hears the number of steps done before each one.
void play(SettingsStore& store, const std::function<void(int)>& onStep = nullptr) {
  const std::vector<Step> steps = session();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (onStep) onStep(int(i));
    steps[i](store);
  }
}

std::string describe(const StoredValues& values) {
  std::string text;
  for (const auto& [key, value] : values)
    text += key + "=" + (std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                                            : '"' + std::get<std::string>(value) + '"') + " ";
  return text;
}

class SettingsCrashTest : public ::testing::Test {
protected:
  void SetUp() override {
    FaultVfs::get().reset();
    log.setEchoToStderr(false);
  }
  void TearDown() override { FaultVfs::get().reset(); }

  // Opens what the crash left with the real file layer and checks it against the step in flight.
  void expectWhole(const fs::path& file, int stepInFlight, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_EQ(test::integrityOf(file), "ok");
    Log reopenLog;
    reopenLog.setEchoToStderr(false);
    auto reopened = SettingsStore::openFile(file, reopenLog);
    EXPECT_TRUE(reopenLog.captured().empty()) << reopenLog.captured().front().text;
    EXPECT_TRUE(reopened->persistent());
    const StoredValues found = test::valuesOf(*reopened);
    const StoredValues& before = states[std::size_t(stepInFlight)];
    const StoredValues& after = states[std::min(std::size_t(stepInFlight) + 1, states.size() - 1)];
    EXPECT_TRUE(found == before || found == after)
        << "step " << stepInFlight << " in flight\n found:  " << describe(found) << "\n before: " << describe(before)
        << "\n after:  " << describe(after);
    // Each first clear paid once, each car bought paid for.
    const int cars = reopened->getInt("SelectedBus1");
    EXPECT_EQ(reopened->getInt("Coins") + cars * kCarPrice, reopened->getInt("Level_Cleared_Count") * kPayPerLevel);
  }

  const std::vector<StoredValues> states = expectedStates();
  Log log;
};

// A process killed at change call k leaves the files with calls 0..k-1 done: they are copied
// before each call, and each copy is opened as the next run would.
TEST_F(SettingsCrashTest, AKillAtAnyWriteLeavesEveryStepWholeOrNotBegun) {
  test::SettingsTempDir dir;
  const fs::path file = dir.path() / "settings.db";
  struct Crash {
    int step;
    std::string main, wal;
  };
  std::vector<Crash> crashes;
  int step = 0;  // the open is step 0 too: it writes nothing the player did
  FaultVfs::get().beforeChange = [&](int) {
    const fs::path wal = test::companion(file, "-wal");
    crashes.push_back({step, test::fileBytes(file), fs::exists(wal) ? test::fileBytes(wal) : std::string()});
  };
  {
    auto store = openThroughFaults(file, log);
    ASSERT_TRUE(store->persistent());
    play(*store, [&](int done) { step = done; });
    step = int(states.size()) - 1;
  }
  FaultVfs::get().reset();
  ASSERT_GT(crashes.size(), 20u);
  EXPECT_TRUE(log.captured().empty());
  EXPECT_EQ(test::valuesOf(*SettingsStore::openFile(file, log)), states.back()) << "the clean run stored it all";

  for (std::size_t k = 0; k < crashes.size(); ++k) {
    test::SettingsTempDir crashDir;
    const fs::path copy = crashDir.path() / "settings.db";
    test::putFileBytes(copy, crashes[k].main);
    if (!crashes[k].wal.empty()) test::putFileBytes(test::companion(copy, "-wal"), crashes[k].wal);
    if (crashes[k].main.empty() && crashes[k].wal.empty()) continue;  // killed before the file had a byte
    expectWhole(copy, crashes[k].step, "killed at change call " + std::to_string(k));
  }
}

// Every change call from k on fails, as on a disk that died: the session plays on from memory,
// and what reached the file is whole.
TEST_F(SettingsCrashTest, WritesFailingFromAnyCallOnLeaveEveryStepWholeOrNotBegun) {
  int calls = 0;
  {
    test::SettingsTempDir dir;
    auto store = openThroughFaults(dir.path() / "settings.db", log);
    play(*store);
    store.reset();
    calls = FaultVfs::get().changes;
  }
  ASSERT_GT(calls, 20);
  for (int k = 0; k < calls; ++k) {
    FaultVfs::get().reset();
    FaultVfs::get().failFrom = k;
    test::SettingsTempDir dir;
    const fs::path file = dir.path() / "settings.db";
    int step = 0, stepInFlight = -1;
    FaultVfs::get().beforeChange = [&](int call) {
      if (call == k) stepInFlight = step;
    };
    {
      auto store = openThroughFaults(file, log);
      play(*store, [&](int done) { step = done; });
      step = int(states.size()) - 1;
      EXPECT_EQ(test::valuesOf(*store), states.back()) << "the game plays on from memory";
    }
    FaultVfs::get().reset();
    ASSERT_GE(stepInFlight, 0) << "call " << k << " never came";
    expectWhole(file, stepInFlight, "failing from change call " + std::to_string(k));
  }
}

}  // namespace
}  // namespace hd
