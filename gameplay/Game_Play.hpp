#pragma once
// The heads-up display: the start panel and its play button, the pause panel, the action button, and the one command
// entry point through which the scene's buttons pause, resume, restart, go home, go on to the
// next level or close a task-done panel.
#include <string>

#include "engine/core/behaviour.hpp"

namespace hd {
class Button;
class GameObject;
}  // namespace hd

class Game_Play : public hd::Behaviour {
 public:
  static inline Game_Play* Game = nullptr;

  hd::GameObject* Pause_Penal = nullptr;
  hd::GameObject* ActionPerformButton = nullptr;
  hd::Button* PlayBtn = nullptr;
  // Up when the level starts, with the custom banner; PlayBtn takes both down.
  hd::GameObject* StartPenal = nullptr;
  hd::GameObject* Settings_Penal = nullptr;  // opened over the pause panel by "Settings"

  Game_Play() { wantsUpdate_ = false; }
  void start() override;
  // The instance pointer goes with its scene, so nothing reaches a freed controller.
  void onDestroy() override;

  void OnClickFunction(std::string Name);
  void buttonClicked();
  void PlayBtnFn();
  void ActionOn();
  void ActionButtonOff();
  void ActionPerform();

  static void reflect();
};
