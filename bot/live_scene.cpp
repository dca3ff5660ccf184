/*
 * Looks up the scene's controllers once per scene and hands them out. refresh has to run before
 * the getters are used: it renews the pointers when the id of the first root object changes, and
 * notes the frame in which that happened. The getters defined here then give null until a later
 * frame, and whenever the game's own instance pointer names another component.
 */
#include "bot/live_scene.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "frontend/LoadingManager.hpp"
#include "frontend/Main_Menu.hpp"
#include "gameplay/Game_Play.hpp"
#include "gameplay/Level_Manager.hpp"
#include "gameplay/PlayerHandler.hpp"
#include "gameplay/TimeController.hpp"
#include "world/Dance.hpp"

namespace game {

void LiveScene::refresh() {
  hd::Engine& e = hd::engine();
  const auto& roots = e.activeScene().roots();
  const std::uint64_t key = roots.empty() ? 0 : roots.front()->id();
  // The key starts at 0, which also stands for a scene without roots, so no lookup is made before
  // a first root object exists.
  if (key == key_) return;
  key_ = key;
  keyFrame_ = e.time().frameCount;
  levelManager_ = e.findObjectOfType<Level_Manager>(true);
  hud_ = e.findObjectOfType<Game_Play>(true);
  handler_ = e.findObjectOfType<PlayerHandler>(true);
  menu_ = e.findObjectOfType<Main_Menu>(true);
  loading_ = e.findObjectOfType<LoadingManager>(true);
  timer_ = e.findObjectOfType<TimeController>(true);
  dance_ = e.findObjectOfType<Dance>(true);
}

bool LiveScene::settled() const { return hd::engine().time().frameCount > keyFrame_; }

Level_Manager* LiveScene::levelManager() const {
  return settled() && levelManager_ && Level_Manager::instance == levelManager_ ? levelManager_ : nullptr;
}

Game_Play* LiveScene::hud() const { return settled() && hud_ && Game_Play::Game == hud_ ? hud_ : nullptr; }

PlayerHandler* LiveScene::handler() const {
  return settled() && handler_ && PlayerHandler::Instance == handler_ ? handler_ : nullptr;
}

Main_Menu* LiveScene::menu() const {
  return settled() && menu_ && Main_Menu::instance == menu_ ? menu_ : nullptr;
}

}  // namespace game
