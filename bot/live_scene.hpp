#pragma once
// The game's controllers in the scene on screen now, as the autoplay bot may use them. Their
// static instance pointers outlive their scene until the next scene's controller starts, so
// the bot finds the components itself once per scene, and trusts an instance pointer only
// after an engine frame has run in the scene (every controller there has started by then)
// and only when it names the very component found.
#include <cstdint>

class Dance;
class Game_Play;
class Level_Manager;
class LoadingManager;
class Main_Menu;
class PlayerHandler;
class TimeController;

namespace game {

class LiveScene {
 public:
  // Looks again when the scene on screen is another one; call once per frame.
  void refresh();
  // Tells scenes apart: the id of the scene's first root object (ids are never reused).
  std::uint64_t key() const { return key_; }
  // An engine frame has run since this scene came on screen.
  bool settled() const;

  Level_Manager* levelManager() const;
  Game_Play* hud() const;
  PlayerHandler* handler() const;
  Main_Menu* menu() const;
  LoadingManager* loading() const { return loading_; }
  TimeController* timer() const { return timer_; }
  Dance* dance() const { return dance_; }

 private:
  std::uint64_t key_ = 0;
  std::uint64_t keyFrame_ = 0;
  Level_Manager* levelManager_ = nullptr;
  Game_Play* hud_ = nullptr;
  PlayerHandler* handler_ = nullptr;
  Main_Menu* menu_ = nullptr;
  LoadingManager* loading_ = nullptr;
  TimeController* timer_ = nullptr;
  Dance* dance_ = nullptr;
};

}  // namespace game
