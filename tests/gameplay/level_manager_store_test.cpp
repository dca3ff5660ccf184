// A level completion in the settings file: the unlock and its 450 coins in one transaction,
// checkpointed into the main file, so losing the WAL afterwards loses neither.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/settings/settings_store.hpp"
#include "frontend/SettingsKeys.hpp"
#include "game/game_setup.hpp"
#include "gameplay/Level_Manager.hpp"
#include "tests/engine/settings/settings_test_files.hpp"
#include "engine/modules/engine_modules.hpp"

namespace {

namespace fs = std::filesystem;

TEST(LevelManagerStore, ACompletionIsInTheMainFileAtOnceAndAReplayPaysNothing) {
  game::registerGameTypes();
  hd::resetProcessState();
  hd::test::SettingsTempDir dir;
  const fs::path file = dir.path() / "settings.db";
  hd::Log log;
  log.setEchoToStderr(false);
  {
    hd::EngineConfig cfg;
    cfg.echoLogToStderr = false;
    cfg.settings = hd::SettingsStore::openFile(file, log);
    hd::Engine engine(cfg);
    hd::installEngineModules(engine);
    keys::Coins.set(100);
    hd::GameObject* holder = engine.createObject("GameManager");
    holder->setActive(false);
    auto* manager = holder->addComponent<Level_Manager>();
    for (int replay = 0; replay < 2; ++replay) {
      manager->a = 0;
      manager->Complete();
      EXPECT_EQ(keys::Level_Cleared_Count.get(), 1);
      EXPECT_EQ(keys::Coins.get(), 550);
      EXPECT_EQ(fs::file_size(hd::test::companion(file, "-wal")), 0u) << "checkpointed at the completion";

      // The main file alone, as if the WAL were deleted now.
      hd::test::SettingsTempDir copyDir;
      fs::copy_file(file, copyDir.path() / "settings.db");
      auto copy = hd::SettingsStore::openFile(copyDir.path() / "settings.db", log);
      EXPECT_EQ(copy->getInt("Level_Cleared_Count"), 1) << "replay " << replay;
      EXPECT_EQ(copy->getInt("Coins"), 550) << "replay " << replay;
    }
  }
  EXPECT_TRUE(log.captured().empty());
  hd::resetProcessState();  // the completion paused the countdown's static flag
}

}  // namespace
