#include "bot/story_driver.hpp"

#include <fmt/format.h>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "bot/level_driver.hpp"
#include "gameplay/Level_Manager.hpp"

namespace game {

namespace {
constexpr double kSceneLimit = 120;  // seconds in the boot or loading scenes before giving up
constexpr const char* kGameplayScene = "Gameplay";
constexpr int kLastLevel = kLevelCount - 1;
// The main menu answers to both names.
bool isMenu(const std::string& scene) { return scene == "MainMenu" || scene == "Menu"; }
}  // namespace

StoryDriver::StoryDriver(const NavGraph& graph, StoryPlan plan)
    : graph_(graph),
      plan_(std::move(plan)),
      finger_(plan_.reactionSeconds),
      menu_(finger_, live_, plan_.profile),
      wanted_(plan_.firstLevel) {}

StoryDriver::~StoryDriver() = default;

int StoryDriver::levelAfterNext(int level) {
  // "Next" after the last level starts over at level 1.
  return level >= kLastLevel ? 1 : level + 1;
}

void StoryDriver::fail(const std::string& message) {
  idle();
  finger_.release();
  failed_ = true;
  failure_ = message;
}

void StoryDriver::idle() {
  hd::InputState& in = hd::engine().input();
  in.walk = hd::Vec2(0.0f);
  in.throttle = in.steer = 0;
  in.brake = true;
}

std::string StoryDriver::where() const {
  if (scene_ == kGameplayScene && level_) return level_->where();
  if (isMenu(scene_)) return fmt::format("main menu, {}", menu_.step());
  return fmt::format("scene {}", scene_.empty() ? "none" : scene_);
}

void StoryDriver::frame() {
  if (finished_ || failed_) return;
  hd::Engine& e = hd::engine();
  const double now = e.time().unscaledTime;
  finger_.beginFrame(now);
  live_.refresh();
  const std::string& scene = e.scenes().activeSceneName();
  if (scene != scene_) {
    scene_ = scene;
    sceneSince_ = now;
    finger_.forget();
  }

  // A sample ad covers the screen: close it once it is up, after a moment to find the cross.
  if (auto ad = e.service<hd::AdsService>().screen().view()) {
    idle();
    if (!ad->open) return;
    if (adSeen_ < 0) adSeen_ = now;
    if (now - adSeen_ >= plan_.reactionSeconds && e.service<hd::AdsService>().screen().close().empty()) {
      ++adsClosed_;
      adSeen_ = -1;
    }
    return;
  }
  adSeen_ = -1;

  if (scene == kGameplayScene) {
    gameplayFrame(now);
    return;
  }
  if (level_) {
    level_.reset();
    levelKey_ = 0;
  }
  if (isMenu(scene)) {
    if (menu_.frame(now, wanted_) == MenuDriver::State::Failed) fail(menu_.failure());
    return;
  }
  // The splash, the loading screen: a player waits for the bars.
  idle();
  if (now - sceneSince_ > kSceneLimit)
    fail(fmt::format("scene {} is still on screen after {:.0f} s", scene, kSceneLimit));
}

void StoryDriver::gameplayFrame(double now) {
  const Level_Manager* lm = live_.levelManager();
  const std::uint64_t key = lm ? live_.key() : 0;
  if (key == 0) {
    idle();
    return;
  }
  if (key != levelKey_) {
    // A fresh gameplay scene: its level must be the one the story is at.
    levelKey_ = key;
    level_ = std::make_unique<LevelDriver>(graph_, finger_, live_);
    level_->trace = plan_.trace;
    leaving_ = doneHandled_ = false;
    if (lm->a != wanted_) {
      fail(fmt::format("the story is at level {}, but the game started level {}", wanted_, lm->a));
      return;
    }
  }
  if (leaving_) {
    idle();
    return;
  }
  const LevelDriver::State state = level_->frame(now);
  if (state == LevelDriver::State::Failed) {
    fail(level_->failure());
    return;
  }
  if (state != LevelDriver::State::Done) return;
  if (!doneHandled_) {
    doneHandled_ = true;
    results_.push_back(level_->result());
    if (onLevelDone) onLevelDone(results_.back());
    if (wanted_ >= plan_.lastLevel) {
      finished_ = true;
      idle();
      return;
    }
    ++wanted_;
  }
  // On to the next level: "Next" when it leads there, else home to the menu.
  const char* caption = levelAfterNext(lm->a) == wanted_ ? "Next" : "Home";
  if (finger_.tap(Finger::findButton(lm->CompletePenal, caption))) leaving_ = true;
}

}  // namespace game
