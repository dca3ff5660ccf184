#pragma once
// Starts the level chosen in the settings store and ends it: completion stores progress and
// coins and shows the completion panel; failure shows the failure panel and stops time.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"

namespace hd {
class GameObject;
class Text;
}  // namespace hd
class Dialough;

class Level_Manager : public hd::Behaviour {
 public:
  static inline Level_Manager* instance = nullptr;

  std::vector<hd::GameObject*> Levels;
  std::vector<hd::GameObject*> StartPosition;
  std::vector<std::string> DialoughText;
  hd::GameObject* Mother = nullptr;
  int a = 0;
  hd::GameObject* CompletePenal = nullptr;
  hd::GameObject* FailPenal = nullptr;
  Dialough* Instruction = nullptr;
  hd::Text* TextNote = nullptr;
  hd::Text* textnote = nullptr;

  Level_Manager() { wantsUpdate_ = false; }
  void start() override;
  // The instance pointer goes with its scene, so nothing reaches a freed controller.
  void onDestroy() override;
  void Complete();
  void Fail();

  static void reflect();
};
