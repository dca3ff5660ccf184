// The autoplay's verdict on stored progress comes from a fresh open of its folder, so a save
// that failed (a full disk) fails the run with a message saying so.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/services/log.hpp"
#include "engine/settings/settings_store.hpp"
#include "bot/autoplay_run.hpp"
#include "tests/engine/settings/fault_vfs.hpp"

namespace {

namespace fs = std::filesystem;
using hd::test::FaultVfs;

class AutoplayStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::remove_all(root);
    FaultVfs::get().reset();
  }
  void TearDown() override {
    FaultVfs::get().makeDefault(false);
    FaultVfs::get().reset();
    fs::remove_all(root);
  }
  game::AutoplayOutcome playLevel0(const fs::path& folder) {
    game::AutoplayOptions options;
    options.firstLevel = options.lastLevel = 0;
    options.folder = folder;
    return game::playStory(options, nullptr);
  }

  fs::path root = fs::temp_directory_path() / ("hearthday-autoplay-store-test-" + std::to_string(::getpid()));
};

TEST_F(AutoplayStoreTest, PassesOnWhatAFreshOpenOfTheFolderReads) {
  const auto out = playLevel0(root / "ok");
  EXPECT_TRUE(out.ok) << out.failure;
  EXPECT_TRUE(out.saved);
  EXPECT_EQ(out.cleared, 1);
  EXPECT_EQ(out.coins, 450);
}

TEST_F(AutoplayStoreTest, AFullDiskFailsTheRunSayingTheProgressWasNotSaved) {
  // The disk fills up right after the store is opened: as many change calls as an open makes.
  FaultVfs& disk = FaultVfs::get();
  disk.makeDefault(true);
  int openChanges = 0;
  {
    hd::Log log;
    log.setEchoToStderr(false);
    auto probe = hd::SettingsStore::openFile(root / "probe" / "settings.db", log);
    openChanges = disk.changes;
  }
  disk.reset();
  disk.failFrom = openChanges;
  disk.failCode = SQLITE_FULL;

  const auto out = playLevel0(root / "full");
  EXPECT_FALSE(out.ok);
  EXPECT_FALSE(out.saved);
  EXPECT_NE(out.failure.find("could not be saved"), std::string::npos) << out.failure;
  EXPECT_EQ(out.cleared, 0) << "what the folder holds, not what the game had in memory";
  EXPECT_EQ(out.levels.size(), 1u) << "the level itself was played";
}

}  // namespace
