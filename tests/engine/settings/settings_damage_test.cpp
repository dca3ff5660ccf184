// What a player keeps, and what the game says, when the settings file is found damaged, cut
// short, read-only, on a full disk, replaced by a FIFO, or its WAL deleted or damaged after a
// kill. Each case starts from a player who has cleared 12 levels (5,400 coins, checkpointed at
// the completion) and then changed one more setting that was not yet checkpointed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <regex>

#include "engine/services/log.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/sqlite_settings_backend.hpp"
#include "tests/engine/settings/fault_vfs.hpp"
#include "tests/engine/settings/settings_test_files.hpp"

namespace fs = std::filesystem;

namespace hd {
namespace {

using test::FaultVfs;

using Backend = SqliteSettingsBackend;

struct DamageCase {
  const char* name;
  bool killed;                                   // the files as a killed process leaves them
  std::function<void(const fs::path&)> damage;   // done to the files before the next run
  std::function<void(FaultVfs&)> disk;           // how the disk behaves in the next run
  // What the player keeps:
  bool keepsProgress;    // Level_Cleared_Count 12 and Coins 5400
  bool keepsLastChange;  // the setting changed after the completion
  bool savesOn;          // a change in the next run is in the file afterwards
  // What is said:
  bool setAside;         // the old file kept beside, under a ".corrupt-" name
  const char* logSays;   // part of the one error line; "" when nothing is logged
  const char* notice;    // the toast the player gets; nullptr for none
};

void cut(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }

void scribble(const fs::path& file, std::size_t from, std::size_t to) {
  std::string bytes = test::fileBytes(file);
  ASSERT_GE(bytes.size(), to) << file;
  for (std::size_t i = from; i < to; ++i) bytes[i] = static_cast<char>(0x5A ^ (i * 7));
  test::putFileBytes(file, bytes);
}

void makeFifo(const fs::path& path) {
  fs::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// Pages of a fresh store: 1 the schema, 2 the settings rows, 3 their key index.
constexpr std::size_t kPage = 4096;

const DamageCase kCases[] = {
    {"CleanClose", false, nullptr, nullptr, true, true, true, false, "", nullptr},
    {"KilledWalIntact", true, nullptr, nullptr, true, true, true, false, "", nullptr},
    {"KilledWalDeleted", true, [](const fs::path& f) { fs::remove(test::companion(f, "-wal")); }, nullptr, true,
     false, true, false, "", nullptr},
    {"KilledWalDamaged", true, [](const fs::path& f) { scribble(test::companion(f, "-wal"), 0, 64); }, nullptr, true,
     false, true, false, "", nullptr},
    {"WalIsAFifo", false, [](const fs::path& f) { makeFifo(test::companion(f, "-wal")); }, nullptr, true, true, true,
     true, "'settings.db-wal' is not a regular file", Backend::kSalvagedNotice},
    {"IndexDamaged", false, [](const fs::path& f) { scribble(f, 2 * kPage, 3 * kPage); }, nullptr, true, true, true,
     true, "is unusable", Backend::kSalvagedNotice},
    {"TruncatedIndexLost", false, [](const fs::path& f) { cut(f, 2 * kPage); }, nullptr, true, true, true, true,
     "is unusable", Backend::kSalvagedNotice},
    {"TruncatedToAFewBytes", false, [](const fs::path& f) { cut(f, 100); }, nullptr, false, false, true, true,
     "is unusable", Backend::kSalvagedNotice},
    {"Garbage", false, [](const fs::path& f) { test::putFileBytes(f, std::string(9000, '\xA7')); }, nullptr, false,
     false, true, true, "it is not a database", Backend::kSalvagedNotice},
    {"AFifo", false, makeFifo, nullptr, false, false, true, true, "'settings.db' is not a regular file",
     Backend::kSalvagedNotice},
    {"ALinkToTheFile", false,
     [](const fs::path& f) {
       const fs::path real = f.parent_path() / "elsewhere.db";
       fs::rename(f, real);
       fs::create_symlink(real, f);
     },
     nullptr, true, true, true, false, "", nullptr},
    {"ReadOnly", false, nullptr, [](FaultVfs& disk) { disk.readOnly = true; }, true, true, false, false,
     "cannot be written", Backend::kSavingOffNotice},
    {"DiskFull", false, nullptr,
     [](FaultVfs& disk) {
       disk.failFrom = 0;
       disk.failCode = SQLITE_FULL;
     },
     true, true, false, false, "could not save to it (database or disk is full)", Backend::kSaveFailedNotice},
};

std::vector<std::string> errorsIn(const Log& log) {
  std::vector<std::string> lines;
  for (const auto& line : log.captured())
    if (line.level == LogLevel::Error) lines.push_back(line.text);
  return lines;
}

bool hasAside(const fs::path& file) {
  static const std::regex pattern(R"(^settings\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?$)");
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (std::regex_match(entry.path().filename().string(), pattern)) return true;
  return false;
}

class SettingsDamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
  void SetUp() override {
    FaultVfs::get().reset();
    log.setEchoToStderr(false);
  }
  void TearDown() override { FaultVfs::get().reset(); }

  // The player's progress in `file`: the completion flushed, one later change not.
  void playBefore(bool killed) {
    test::SettingsTempDir played;
    const fs::path where = killed ? played.path() / "settings.db" : file;
    auto store = SettingsStore::openFile(where, log);
    store->batch([&] {
      store->setInt("Level_Cleared_Count", 12);
      store->setInt("Coins", 5400);
    });
    ASSERT_TRUE(store->flush());
    store->setInt("Levels", 12);
    if (!killed) return;
    for (const char* suffix : {"", "-wal"})
      if (fs::exists(test::companion(where, suffix)))
        fs::copy_file(test::companion(where, suffix), test::companion(file, suffix));
  }

  test::SettingsTempDir dir;
  fs::path file = dir.path() / "settings.db";
  Log log;
};

TEST_P(SettingsDamageTest, WhatThePlayerKeepsAndWhatIsSaid) {
  const DamageCase& c = GetParam();
  playBefore(c.killed);
  if (c.damage) c.damage(file);
  ASSERT_TRUE(errorsIn(log).empty());

  Log nextRun;
  nextRun.setEchoToStderr(false);
  std::vector<std::string> notices;
  {
    if (c.disk) c.disk(FaultVfs::get());
    Backend::Options options;
    options.vfs = FaultVfs::kName;
    SettingsStore store(Backend::open(file, nextRun, options), nextRun);
    EXPECT_EQ(store.getInt("Level_Cleared_Count") == 12 && store.getInt("Coins") == 5400, c.keepsProgress)
        << "Level_Cleared_Count " << store.getInt("Level_Cleared_Count") << ", Coins " << store.getInt("Coins");
    EXPECT_EQ(store.getInt("Levels") == 12, c.keepsLastChange);
    store.setInt("FreeMode", 1);
    EXPECT_EQ(store.flush(), c.savesOn);
    store.setInt("Check", 1);
    EXPECT_EQ(store.flush(), c.savesOn) << "and the next save";
    notices = store.takeNotices();
  }
  FaultVfs::get().reset();

  const auto errors = errorsIn(nextRun);
  if (*c.logSays) {
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back());
    EXPECT_NE(errors[0].find(c.logSays), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  } else {
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
  EXPECT_EQ(notices, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{})
      << "the player is told once";
  EXPECT_EQ(hasAside(file), c.setAside);

  auto reopened = SettingsStore::openFile(file, log);
  EXPECT_EQ(reopened->getInt("FreeMode") == 1, c.savesOn);
  if (c.savesOn) {
    EXPECT_EQ(reopened->getInt("Coins") == 5400, c.keepsProgress) << "what was kept was saved too";
  }
  EXPECT_EQ(test::integrityOf(file), "ok");
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDamageTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace hd
