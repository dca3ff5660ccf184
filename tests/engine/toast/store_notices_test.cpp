// What the settings store has to tell the player (progress set aside, saving off or failing)
// reaches the screen as toasts, each once and in turn, the first in the game's first frame.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/settings/memory_settings_backend.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/toast/toast.hpp"
#include "engine/modules/engine_modules.hpp"

namespace hd {
namespace {

// Memory storage that can be made to leave notices.
class NoticingBackend final : public SettingsBackend {
public:
  void say(std::string text) { notify(std::move(text)); }
  std::optional<int> getInt(const std::string& key) const override { return values_.getInt(key); }
  std::optional<std::string> getText(const std::string& key) const override { return values_.getText(key); }
  bool has(const std::string& key) const override { return values_.has(key); }
  void setInt(const std::string& key, int value) override { values_.setInt(key, value); }
  void setText(const std::string& key, const std::string& value) override { values_.setText(key, value); }
  void remove(const std::string& key) override { values_.remove(key); }
  void removeAll() override { values_.removeAll(); }
  std::vector<std::string> keys() const override { return values_.keys(); }
  bool flush() override { return true; }

private:
  MemorySettingsBackend values_;
};

class StoreNoticesTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto owned = std::make_unique<NoticingBackend>();
    backend = owned.get();
    EngineConfig cfg;
    cfg.echoLogToStderr = false;
    cfg.settings = std::make_shared<SettingsStore>(std::move(owned), log);
    backend->say("Saved progress was damaged");  // left at open, before the engine runs
    engine = hd::makeEngine(cfg);
  }
  std::string shown() const {
    const auto toast = engine->service<Toast>().current();
    return toast ? toast->text : std::string();
  }
  void seconds(double s) {
    for (int i = 0; i < int(s * 60); ++i) engine->frame(1.0 / 60);
  }

  Log log;
  NoticingBackend* backend = nullptr;
  std::unique_ptr<Engine> engine;
};

TEST_F(StoreNoticesTest, TheOpeningNoticeShowsInTheFirstFrameAndOnlyOnce) {
  EXPECT_EQ(shown(), "");
  engine->frame(1.0 / 60);
  EXPECT_EQ(shown(), "Saved progress was damaged");
  seconds(Toast::kMaxSeconds + 0.5);
  EXPECT_EQ(shown(), "") << "gone after its time, and not shown again";
}

TEST_F(StoreNoticesTest, NoticesTakeTheScreenInTurn) {
  backend->say("Progress could not be saved");
  engine->frame(1.0 / 60);
  EXPECT_EQ(shown(), "Saved progress was damaged");
  seconds(Toast::kMaxSeconds - 0.5);
  EXPECT_EQ(shown(), "Saved progress was damaged") << "the second waits for the first";
  seconds(1);
  EXPECT_EQ(shown(), "Progress could not be saved");
  seconds(Toast::kMaxSeconds + 0.5);
  EXPECT_EQ(shown(), "");
}

}  // namespace
}  // namespace hd
